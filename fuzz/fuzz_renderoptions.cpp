// Any command line must either give options that keep volutra-render's promises or fail with a
// usage error; nothing else may escape, and nothing may crash.
#include "engine/presets.h"
#include "render/options.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The arguments are the input's pieces between zero bytes.
    std::vector<std::string> arguments(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            arguments.emplace_back();
        else
            arguments.back() += char(data[i]);
    }
    try {
        const CommandLine options = parseRenderOptions(arguments, {",", "."});
        if (options.width < 1 || options.width > LargestSide || options.height < 1
            || options.height > LargestSide)
            std::abort();
        if (options.fit && options.origin)
            std::abort();
        if (options.preset < 0 || options.preset >= curlicue::PresetCount)
            std::abort();
        if (options.output && *options.output == "-" && (!options.format || options.stats))
            std::abort();
        if (options.format && !options.output)
            std::abort();
        if (options.sweep && (options.sweep->frames < 2 || options.s))
            std::abort();
        if (options.sweep && options.output && options.outputKind != OutputKind::Gif
            && !options.frameFiles)
            std::abort();
        if (options.fps < MinimumFps || options.fps > MaximumFps)
            std::abort();
        if (!options.output && !options.stats && !options.help && !options.version)
            std::abort(); // a run with nothing to do
        if (options.output && options.stats
            && (*options.output == "/dev/stdout" || *options.output == "/dev/fd/1"))
            std::abort(); // both would write to standard output
    } catch (const UsageError &) {
    }
    return 0;
}
