// The launcher's start as a plain program: the same window code, linked directly, without the program
// file that loads it as a library while the font configuration is read on the side. With
// "--read-fonts-first" it reads the font configuration on a side thread from its first line, as that
// program file does, once the dynamic linker has loaded Qt.
#include <fontconfig/fontconfig.h>

#include <cstring>
#include <future>

extern "C" int OlvaroMain(int Argc, char** Argv, void (*FontConfigurationReady)());

namespace {

std::shared_future<void> FontConfiguration;

void WaitForFontConfiguration()
{
    FontConfiguration.wait();
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc > 1 && std::strcmp(argv[1], "--read-fonts-first") == 0) {
        FontConfiguration = std::async(std::launch::async, [] { FcInit(); }).share();
        const int result = OlvaroMain(argc, argv, WaitForFontConfiguration);
        FontConfiguration.wait();
        return result;
    }
    return OlvaroMain(argc, argv, nullptr);
}
