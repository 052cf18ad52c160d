/*
 * Writes and reads a tab-separated index of demo return files: one header line, then five fields
 * per entry. It also looks up an export's entry by name. Reading skips the first line and any
 * empty line, and throws korva::Error naming the 1-based line for any other field count. The banco
 * and conta numbers are written with FloatToStr and read back with StrToFloat. DemoRetornoDe
 * returns the first matching entry with its file joined to the index's folder, or nullopt when no
 * entry matches.
 */
#include "host/demo_retornos.h"

#include <filesystem>

#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/base/textfile.h"

namespace korva::host {

namespace {

constexpr const char* kTitulo = "exportacao\tarquivo\tlayout\tbanco\tconta";

std::vector<std::string> Campos(const std::string& linha) {
    // Starts with one empty field, so n tabs give n+1 fields. CR is dropped anywhere, so "a\tb\r"
    // gives {"a", "b"}.
    std::vector<std::string> campos(1);
    for (char c : linha) {
        if (c == '\t') campos.emplace_back();
        else if (c != '\r') campos.back().push_back(c);
    }
    return campos;
}

}  // namespace

void GravaIndiceRetornos(const std::string& path, const std::vector<DemoRetorno>& retornos) {
    TextFileWriter w(path);
    w.WriteLine(kTitulo);
    for (const DemoRetorno& r : retornos)
        w.WriteLine(r.exportacao + "\t" + r.arquivo + "\t" + std::to_string(r.layout) + "\t" +
                    fmt::FloatToStr(r.banco) + "\t" + fmt::FloatToStr(r.conta));
    w.Close();
}

std::vector<DemoRetorno> LeIndiceRetornos(const std::string& path) {
    const TextFileReader arquivo(path);
    std::vector<DemoRetorno> retornos;
    // Starting at 1 skips the header without checking it against kTitulo. The reported line is
    // i+1, counting from 1.
    for (std::size_t i = 1; i < arquivo.LineCount(); ++i) {
        const std::string linha(arquivo.Line(i));
        if (linha.empty()) continue;
        const std::vector<std::string> c = Campos(linha);
        if (c.size() != 5) throw Error(path + ", linha " + std::to_string(i + 1) + ": esperados 5 campos");
        retornos.push_back({c[0], c[1], static_cast<int>(fmt::StrToInt(c[2])), fmt::StrToFloat(c[3]),
                            fmt::StrToFloat(c[4])});
    }
    return retornos;
}

std::optional<DemoRetorno> DemoRetornoDe(const std::string& pasta, const std::string& exportacao) {
    // The first entry for the export wins. Its file name is resolved against the index's folder,
    // not the working directory.
    for (DemoRetorno r : LeIndiceRetornos((std::filesystem::path(pasta) / kIndiceRetornos).string())) {
        if (r.exportacao != exportacao) continue;
        r.arquivo = (std::filesystem::path(pasta) / r.arquivo).string();
        return r;
    }
    return std::nullopt;
}

}  // namespace korva::host
