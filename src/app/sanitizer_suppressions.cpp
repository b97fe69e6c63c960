// Under LeakSanitizer: the D-Bus library that SDL's video start-up uses keeps buffers
// for the life of the process and never frees them; they are not this program's.
// The sanitizer asks the executable for its suppressions, so they are given here
// and not by the window module, which is loaded later.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
