// The bureau's two file readers on any bytes: the input read as a clients
// file and as a portfolio-manager file, each checked for its layout and then
// converted value by value, as the import dialog does before it writes. A
// layout error (its box and korva::Abort) and a value that does not convert
// (korva::Error) are answers; anything else is a fault.
#include <cstddef>
#include <cstdint>

#include "boavista/arquivo_clientes.h"
#include "boavista/gerenciador_carteira.h"
#include "boavista/texto_arquivos.h"
#include "fuzz/fuzz_driver.h"
#include "platform/base/errors.h"
#include "tests/support/scripted_driver.h"

namespace {

template <class F>
void Responde(F&& leitura) {
    try {
        leitura();
    } catch (const korva::Error&) {
    } catch (const korva::Abort&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace korva;
    static fuzz::UsuarioQueConfirma usuario;
    static ui::ScopedDriver escopo(usuario);
    const std::string arquivo = fuzz::GravaArquivo("CLIENTES_01022024.wri", data, size);
    Responde([&] {
        const std::vector<std::string> linhas = LinhasArquivoClientes(arquivo);
        ValidaArquivoClientes(linhas);
        ConverteArquivoClientes(linhas);
    });
    Responde([&] {
        const std::vector<std::string> linhas = LinhasArquivoGerenciador(arquivo);
        ValidaArquivoGerenciador(linhas);
        ConverteArquivoGerenciador(linhas);
    });
    return 0;
}
