// Slabs made ready on a thread of their own while a read goes on: the system clears the
// memory it gives, which the read's thread then need not wait for when its tree grows. As
// many as the read will surely use, so that none is left over.
#pragma once

#include <atomic>
#include <cstddef>
#include <thread>

class PreparacionTramos {
public:
    // Up to bytes in slabs of 2 MB; nothing for less than one.
    explicit PreparacionTramos(std::size_t bytes);
    // Stops making them and waits for the thread.
    ~PreparacionTramos();
    PreparacionTramos(const PreparacionTramos&) = delete;
    PreparacionTramos& operator=(const PreparacionTramos&) = delete;

private:
    std::atomic<bool> parar{false};
    std::thread hilo;
};
