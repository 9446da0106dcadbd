#include "base/ArenaLectura.h"
#include "base/PoolBloques.h"
#include "model/NodoArbol.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <set>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

struct Pequeno {
    TRAMOYA_POOL_BLOQUES(Pequeno)
    uint32_t a = 0;
};

struct Base {
    TRAMOYA_POOL_BLOQUES(Base)
    virtual ~Base() = default;
    int64_t valor = 0;
};

struct Mayor : Base {
    char relleno[40] = {};
};

struct Devolvible {
    TRAMOYA_POOL_BLOQUES_DEVOLVIBLE(Devolvible)
    char datos[200] = {};
};

// Resident memory of the process, in bytes.
long Residente() {
    long paginas = 0, residentes = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    if (std::fscanf(f, "%ld %ld", &paginas, &residentes) != 2) residentes = 0;
    std::fclose(f);
    return residentes * ::sysconf(_SC_PAGESIZE);
}

} // namespace

// Past several slabs (more than one of 2 MB), every block is its own, aligned and keeps what
// was written in it; freed blocks are used again before new slabs are cut.
TEST(PoolBloquesTest, BlocksAreDistinctAlignedAndReused) {
    constexpr int N = 300000;
    std::vector<Pequeno*> bloques;
    for (int i = 0; i < N; ++i) {
        bloques.push_back(new Pequeno);
        bloques.back()->a = static_cast<uint32_t>(i);
    }
    std::set<Pequeno*> distintos(bloques.begin(), bloques.end());
    EXPECT_EQ(distintos.size(), bloques.size());
    for (int i = 0; i < N; ++i) {
        ASSERT_EQ(reinterpret_cast<uintptr_t>(bloques[i]) % 8, 0u);
        ASSERT_EQ(bloques[i]->a, static_cast<uint32_t>(i));
    }
    for (Pequeno* b : bloques)
        delete b;
#if !defined(TRAMOYA_SIN_POOL)
    std::set<Pequeno*> otraVez;
    for (int i = 0; i < 1000; ++i)
        otraVez.insert(new Pequeno);
    for (Pequeno* b : otraVez) {
        EXPECT_TRUE(distintos.count(b)) << "a freed block is used again";
        delete b;
    }
#endif
}

// A derived class of another size goes to the general allocator through the base's delete;
// blocks freed in another thread serve that thread.
TEST(PoolBloquesTest, DerivedClassesAndOtherThreads) {
    std::vector<Base*> objetos;
    for (int i = 0; i < 1000; ++i) {
        Base* o = i % 2 ? new Mayor : new Base;
        o->valor = i;
        objetos.push_back(o);
    }
    std::thread hilo([&] {
        for (Base* o : objetos)
            delete o;
        std::vector<NodoArbol*> nodos;
        for (int i = 0; i < 1000; ++i)
            nodos.push_back(NodoArbol::CrearElemento(ELEM_CAMPO));
        for (NodoArbol* n : nodos)
            NodoArbol::BorrarSubarbol(n);
    });
    hilo.join();
    Base* otro = new Base;
    EXPECT_EQ(otro->valor, 0);
    delete otro;
}

// A pool that gives its slabs back: while blocks live it serves like the others; when the
// last one is freed its slabs wait for the next pool that grows (the second round takes
// them), and the memory of those nobody took leaves the process when asked.
TEST(PoolBloquesTest, APoolThatGivesBackReturnsItsSlabsWithTheLastBlock) {
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        std::vector<Devolvible*> bloques;
        for (int i = 0; i < 150000; ++i) {
            bloques.push_back(new Devolvible);
            bloques.back()->datos[i % 200] = static_cast<char>(i);
        }
        std::set<Devolvible*> distintos(bloques.begin(), bloques.end());
        EXPECT_EQ(distintos.size(), bloques.size());
        for (int i = 0; i < 150000; ++i)
            ASSERT_EQ(bloques[i]->datos[i % 200], static_cast<char>(i));
        const long lleno = Residente();
        delete bloques.back(); // not the last: nothing leaves
        bloques.pop_back();
        Devolvible* otro = new Devolvible;
        EXPECT_EQ(otro->datos[0], 0);
        bloques.push_back(otro);
        for (Devolvible* b : bloques)
            delete b;
        SoltarTramosGuardados();
#if !defined(TRAMOYA_SIN_POOL)
        EXPECT_LT(Residente(), lleno - (20l << 20)) << "30 MB of blocks freed";
#endif
    }
}

// The lists of a read's intermediate elements: pieces of any size, a list that grows past a
// slab, all kept intact while they live; when the last one goes, so does the memory.
TEST(PoolBloquesTest, TheReadsArenaKeepsItsPiecesAndGivesBackItsSlabsWithTheLast) {
    using Lista = std::vector<uint32_t, AsignadorLectura<uint32_t>>;
    const long antes = Residente();
    {
        std::vector<Lista> listas(20000);
        for (size_t i = 0; i < listas.size(); ++i)
            for (uint32_t k = 0; k < i % 50 + 1; ++k)
                listas[i].push_back(static_cast<uint32_t>(i * 100 + k));
        Lista grande;
        for (uint32_t k = 0; k < 2000000; ++k) // 8 MB: a slab of its own
            grande.push_back(k);
        for (size_t i = 0; i < listas.size(); ++i)
            for (uint32_t k = 0; k < i % 50 + 1; ++k)
                ASSERT_EQ(listas[i][k], i * 100 + k);
        for (uint32_t k = 0; k < 2000000; k += 9999)
            ASSERT_EQ(grande[k], k);
        EXPECT_GT(Residente(), antes + (10l << 20));
    }
    SoltarTramosGuardados();
#if !defined(TRAMOYA_SIN_POOL)
    EXPECT_LT(Residente(), antes + (4l << 20)) << "the arena's slabs given back";
#endif
}
