// Keeps the software GL driver loaded for the whole test run. The driver allocates a little for good when it is
// first used and is unloaded when its last context goes; keeping it loaded lets the leak checker of the sanitizer
// builds name it, so that cmake/leak-suppressions.txt can leave its allocations out of the report.

#include <string>

#include <dlfcn.h>

namespace {

const bool kDriverKept = [] {
    for (const char* driver : {"swrast_dri.so", "kms_swrast_dri.so"}) {
        const std::string path = std::string("/usr/lib/x86_64-linux-gnu/dri/") + driver;
        // The handle is dropped on purpose: the library stays mapped until the process ends.
        (void)dlopen(path.c_str(), RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL);
    }
    return true;
}();

}  // namespace
