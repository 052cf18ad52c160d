// The host stand-in's reader of title files on any bytes: it loads the rows
// or refuses the text with korva::Error naming the line; anything else is a
// fault.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_driver.h"
#include "host/table_file.h"
#include "platform/base/errors.h"
#include "platform/data/memtable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace korva;
    const std::string arquivo = fuzz::GravaArquivo("titulos.csv", data, size);
    data::MemTable tabela;
    try {
        host::LoadTableFile(arquivo, tabela);
    } catch (const Error&) {
    }
    return 0;
}
