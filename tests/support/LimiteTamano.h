// Lowers the file size limit of the process for its lifetime; SIGXFSZ is ignored meanwhile,
// so a write past the limit fails with EFBIG instead of ending the test (root included).
#pragma once

#include <csignal>
#include <sys/resource.h>

class LimiteTamano {
public:
    explicit LimiteTamano(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &anterior);
        senal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit nuevo = anterior;
        nuevo.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &nuevo);
    }
    ~LimiteTamano() {
        ::setrlimit(RLIMIT_FSIZE, &anterior);
        std::signal(SIGXFSZ, senal);
    }
    LimiteTamano(const LimiteTamano&) = delete;
    LimiteTamano& operator=(const LimiteTamano&) = delete;

private:
    rlimit anterior{};
    void (*senal)(int);
};
