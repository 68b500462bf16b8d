// SDL loads its video, audio and bus drivers as plug-ins and unloads them at exit; what they
// keep is then reported as leaked from an unknown module, which is not ours to fix. Leak
// checking stays on for every other test program; memory errors are still caught here.

extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
