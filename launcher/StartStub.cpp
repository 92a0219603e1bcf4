// The program file itself: it reads the system's font configuration on a side thread while the
// window's library, with Qt and everything else the window needs, is loaded and linked. Both take about
// as long, and the first text drawn needs the font configuration: one after the other they would
// nearly double the time to the first picture. So this file links nothing but the font configuration.
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <future>
#include <string>
#include <unistd.h>

namespace {

std::shared_future<void> FontConfiguration;

// Handed to the window's library: it must not read the configuration a second time alongside.
void WaitForFontConfiguration()
{
    FontConfiguration.wait();
}

std::string ProgramFolder(const char* Argv0)
{
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
    std::string file = n > 0 ? std::string(path, size_t(n)) : std::string(Argv0);
    const size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string(".") : file.substr(0, slash);
}

} // namespace

int main(int argc, char* argv[])
{
    FontConfiguration = std::async(std::launch::async, [] { FcInit(); }).share();
    const std::string library = ProgramFolder(argv[0]) + "/" OLVARO_WINDOW_LIBRARY;
    void* handle = dlopen(library.c_str(), RTLD_LAZY | RTLD_LOCAL);
    using TMain = int (*)(int, char**, void (*)());
    TMain run = handle ? reinterpret_cast<TMain>(dlsym(handle, "OlvaroMain")) : nullptr;
    if (!run) {
        const char* error = dlerror();
        std::fprintf(stderr, "Olvaro: %s\n", error ? error : library.c_str());
        FontConfiguration.wait();
        return 1;
    }
    const int result = run(argc, argv, WaitForFontConfiguration);
    FontConfiguration.wait();
    return result;
}
