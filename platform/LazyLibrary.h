#pragma once
// A shared library opened at its first use instead of when the program starts: a program that
// links a library for work it may never do (printing, zip archives, signatures) starts without
// it and the libraries it brings. A function of the library is found once and then called
// straight; a library or function that cannot be found raises run-time error 48 with the
// loader's reason.
#include <string>

namespace platform {

class LazyLibrary {
public:
    // soname: the name the program would have been linked to ("libzip.so.4").
    explicit LazyLibrary(const char* soname) : m_soname(soname) {}
    LazyLibrary(const LazyLibrary&) = delete;
    LazyLibrary& operator=(const LazyLibrary&) = delete;

    // The address of the named function; opens the library on the first call.
    void* symbol(const char* name);
    // Whether the library has been opened in this process.
    bool loaded() const;
    const char* soname() const { return m_soname; }

private:
    void* handle();
    const char* m_soname;
    void* m_handle = nullptr;
    std::string m_error;
};

}  // namespace platform

// The function of the library, as the header declares it, found on its first call: the body of
// a stand-in that the program links in place of the library's own, for instance
//   int zip_close(zip_t* z) { return ZEPRA_LAZY(zipLibrary, zip_close)(z); }
#define ZEPRA_LAZY(library, function)                                                                          \
    ([]() {                                                                                                    \
        static const auto lazyFunction = reinterpret_cast<decltype(&::function)>((library).symbol(#function)); \
        return lazyFunction;                                                                                   \
    }())
