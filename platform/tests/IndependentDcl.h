#pragma once
// An independent implementation of the PKWARE Data Compression Library format for tests: the
// compression library that Debian ships in libstorm (its implode and explode entry points),
// loaded at run time so that only the tests that use it depend on it.
#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform::testing {

// The library's public calling convention: reader and writer callbacks over a caller's work area.
using ReadFn = unsigned (*)(char* buf, unsigned* size, void* param);
using WriteFn = void (*)(char* buf, unsigned* size, void* param);
using ImplodeFn = unsigned (*)(ReadFn, WriteFn, char* work, void* param, unsigned* type, unsigned* dsize);
using ExplodeFn = unsigned (*)(ReadFn, WriteFn, char* work, void* param);

struct DclIo {
    const std::vector<uint8_t>* in = nullptr;
    size_t pos = 0;
    std::vector<uint8_t> out;
};

inline unsigned dclReadCb(char* buf, unsigned* size, void* param) {
    DclIo& io = *static_cast<DclIo*>(param);
    size_t n = std::min<size_t>(*size, io.in->size() - io.pos);
    if (n > 0) std::memcpy(buf, io.in->data() + io.pos, n);  // an empty input has no data() to copy from
    io.pos += n;
    return static_cast<unsigned>(n);
}

inline void dclWriteCb(char* buf, unsigned* size, void* param) {
    DclIo& io = *static_cast<DclIo*>(param);
    io.out.insert(io.out.end(), buf, buf + *size);
}

class IndependentDcl {
public:
    static IndependentDcl& get() {
        static IndependentDcl lib;
        return lib;
    }
    bool loaded() const { return m_implode && m_explode; }
    bool explode(const std::vector<uint8_t>& stream, std::vector<uint8_t>& out) {
        DclIo io;
        io.in = &stream;
        std::vector<char> work(1 << 17);
        unsigned rc = m_explode(dclReadCb, dclWriteCb, work.data(), &io);
        out = std::move(io.out);
        return rc == 0;
    }
    std::vector<uint8_t> implode(const std::vector<uint8_t>& data, unsigned mode, unsigned dict) {
        DclIo io;
        io.in = &data;
        std::vector<char> work(1 << 17);
        unsigned type = mode;
        m_implode(dclReadCb, dclWriteCb, work.data(), &io, &type, &dict);
        return io.out;
    }

private:
    IndependentDcl() {
        void* h = dlopen("libstorm.so.9", RTLD_NOW | RTLD_LOCAL);
        if (!h) h = dlopen("libstorm.so", RTLD_NOW | RTLD_LOCAL);
        if (!h) return;
        m_implode = reinterpret_cast<ImplodeFn>(dlsym(h, "implode"));
        m_explode = reinterpret_cast<ExplodeFn>(dlsym(h, "explode"));
    }
    ImplodeFn m_implode = nullptr;
    ExplodeFn m_explode = nullptr;
};

}  // namespace platform::testing
