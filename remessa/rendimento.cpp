// Banco Rendimento (633), the first layout: one detail a title, its nosso
// número at 71-83 and Bradesco (237) as the collecting bank.
#include "remessa/rendimento.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {

namespace rendimento {

std::string Especie(const Remessa& r) {
    const std::string e = r.Texto("ESPECIE_BOLETO");
    return e == "DM" ? "01" : e == "NP" ? "02" : "99";
}

std::string Moeda(const Remessa& r) { return r.Numero("MOEDA") == 9 ? "1" : "2"; }

}  // namespace rendimento

namespace {

using namespace rendimento;

constexpr Campo kCarteira[] = {{108, 108, 1, lit("4")}};
constexpr Campo kBanco[] = {{140, 142, 3, lit("237")}};
constexpr auto kTitulo = Titulo(kCarteira, kNumeroTitulo, kBanco);
constexpr auto kPagadorSacador = PagadorSacador(kLocalPagador, kProtestoMoeda);

constexpr auto kDetalhe =
    correspondente::Detalhe(kEmpresa, kNossoNumero, kTitulo, kEncargos, kPagadorSacador, kSequencialLinha);
constexpr Registro kRegistroDetalhe{"RegistroDetalhe", 400, kDetalhe};

}  // namespace

const Gerador kGeradorRendimento =
    rendimento::Descritor("GeraRemessaCobrancaRendimento", "Rendimento", rendimento::kHeader, kRegistroDetalhe);

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_rendimento, GeraRemessaCobrancaRendimento, kGeradorRendimento);
