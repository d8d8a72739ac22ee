// quarvel-web-page: writes the web page as one self-contained HTML file. The page's template gets
// the calculator form (made from the window's own form template and list items), the style sheet,
// the script and the WebAssembly module, the module as base64 text.
//
//   quarvel-web-page TEMPLATE STYLE SCRIPT MODULE OUTPUT
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "res/resources.h"
#include "web/page_builder/form_markup.h"

namespace {

// The page template's places for the parts, each standing exactly once.
constexpr std::string_view kFormPlace = "<!-- quarvel:form -->";
constexpr std::string_view kStylePlace = "/* quarvel:style */";
constexpr std::string_view kScriptPlace = "/* quarvel:script */";
constexpr std::string_view kModulePlace = "quarvel:module";

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) throw std::runtime_error("cannot open " + path.string());
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("cannot read " + path.string());
    return bytes;
}

std::string Base64(std::string_view bytes) {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        unsigned group = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            group = (group << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        }
        for (std::size_t k = 0; k < 4; ++k) {
            out += k <= n ? kDigits[(group >> (18 - 6 * k)) & 0x3F] : '=';
        }
    }
    return out;
}

// A part inlined into the page must not end its own element early.
void CheckInlined(std::string_view part, std::string_view closing, const std::string& name) {
    if (part.find(closing) != std::string_view::npos) {
        throw std::runtime_error(name + " holds \"" + std::string(closing) +
                                 "\" and cannot be inlined");
    }
}

void Replace(std::string& page, std::string_view place, std::string_view part) {
    const std::size_t at = page.find(place);
    if (at == std::string::npos || page.find(place, at + 1) != std::string::npos) {
        throw std::runtime_error("the page template must hold \"" + std::string(place) +
                                 "\" exactly once");
    }
    page.replace(at, place.size(), part);
}

std::span<const BYTE> CalculatorFormInit() {
    for (const BinaryResource& init : QuarvelDialogInits()) {
        if (init.id == IDD_CALCULATOR_FORM) return init.bytes;
    }
    return {};
}

// Written beside the target and renamed over it, so a failed run leaves no half page.
void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path partial = path.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) throw std::runtime_error("cannot write " + partial.string());
    }
    std::filesystem::rename(partial, path);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 6) {
        std::cerr << "usage: quarvel-web-page TEMPLATE STYLE SCRIPT MODULE OUTPUT\n";
        return 2;
    }
    try {
        std::string page = ReadFile(argv[1]);
        const std::string style = ReadFile(argv[2]);
        const std::string script = ReadFile(argv[3]);
        CheckInlined(style, "</style", argv[2]);
        CheckInlined(script, "</script", argv[3]);
        Replace(page, kFormPlace, FormMarkup(kCalculatorForm, CalculatorFormInit()));
        Replace(page, kStylePlace, style);
        Replace(page, kScriptPlace, script);
        Replace(page, kModulePlace, Base64(ReadFile(argv[4])));
        WriteFile(argv[5], page);
    } catch (const std::exception& error) {
        std::cerr << "quarvel-web-page: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
