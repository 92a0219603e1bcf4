// The program file itself: it reads the system's font configuration on a side thread while the
// window's library, with Qt and everything else the window needs, is loaded and linked. Both take about
// as long, and the first text drawn needs the font configuration: one after the other they would
// nearly double the time to the first picture.
//
// Every library this file links is searched first for each name the window's library needs: so it
// links only the C library, and loads the font configuration library for its own use only.
#include <dlfcn.h>
#include <limits.h>
#include <pthread.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

namespace {

pthread_mutex_t FontLock = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t FontRead = PTHREAD_COND_INITIALIZER;
bool FontConfigurationDone = false;

void* ReadFontConfiguration(void* FcInit)
{
    if (FcInit)
        reinterpret_cast<int (*)()>(FcInit)();
    pthread_mutex_lock(&FontLock);
    FontConfigurationDone = true;
    pthread_cond_broadcast(&FontRead);
    pthread_mutex_unlock(&FontLock);
    return nullptr;
}

// Handed to the window's library: it must not read the configuration a second time alongside.
void WaitForFontConfiguration()
{
    pthread_mutex_lock(&FontLock);
    while (!FontConfigurationDone)
        pthread_cond_wait(&FontRead, &FontLock);
    pthread_mutex_unlock(&FontLock);
}

// The window's library next to the program file.
bool LibraryPath(char (&Path)[PATH_MAX])
{
    const ssize_t n = readlink("/proc/self/exe", Path, sizeof(Path) - 1);
    if (n <= 0)
        return false;
    Path[n] = '\0';
    char* slash = strrchr(Path, '/');
    const char* name = "/" OLVARO_WINDOW_LIBRARY;
    if (!slash || size_t(slash - Path) + strlen(name) >= sizeof(Path))
        return false;
    strcpy(slash, name);
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    void* fontconfig = dlopen("libfontconfig.so.1", RTLD_LAZY | RTLD_LOCAL);
    pthread_t reader;
    if (pthread_create(&reader, nullptr, ReadFontConfiguration, fontconfig ? dlsym(fontconfig, "FcInit") : nullptr) != 0)
        ReadFontConfiguration(nullptr);
    char library[PATH_MAX];
    void* handle = LibraryPath(library) ? dlopen(library, RTLD_LAZY | RTLD_LOCAL) : nullptr;
    using TMain = int (*)(int, char**, void (*)());
    TMain run = handle ? reinterpret_cast<TMain>(dlsym(handle, "OlvaroMain")) : nullptr;
    int result = 1;
    if (run) {
        result = run(argc, argv, WaitForFontConfiguration);
    } else {
        const char* error = dlerror();
        fprintf(stderr, "Olvaro: %s\n", error ? error : "/proc/self/exe");
    }
    WaitForFontConfiguration();
    return result;
}
