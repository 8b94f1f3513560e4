// volutra-render: draws a curlicue without a window, to PNG, SVG or CSV, and measures it.
#include "localeformat.h"
#include "options.h"
#include "renderer.h"

#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    RenderOptions options;
    try {
        options = parseRenderOptions(arguments);
    } catch (const UsageError &error) {
        std::fprintf(stderr, "volutra-render: %s\n\n%s", error.what(), RenderUsage);
        return 2;
    }
    if (options.help) {
        std::fputs(RenderUsage, stdout);
        return 0;
    }
    try {
        const std::string statistics = render(options, numberFormatOf(QLocale::system()));
        std::fputs(statistics.c_str(), stdout);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "volutra-render: %s\n", error.what());
        return 1;
    }
    return 0;
}
