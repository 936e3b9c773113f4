// Linked into every test program, the main program and the print module of a sanitized build:
// leaks of the system libraries Qt loads, kept until the process ends, are none of the suite's own
// (fontconfig; D-Bus, which Qt's xcb platform opens on a real X server; libcups, whose
// printer-driver cache Qt's printer support never frees).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libdbus-1.so\nleak:libcups.so\n";
}
