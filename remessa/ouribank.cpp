// Ouribank (712) on Bradesco's format: as Sifra's, with the long street, city
// and state, the drawer's inscription and name, and the NF-e access key in a
// message record of type 2. Its messages spell the bank two ways.
#include "remessa/bradesco_mx.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

using namespace notacao;

constexpr Campo kBanco[] = {
    {77, 94, 18, lit("712Banco Ouribank"), {A(18)}},
};
constexpr auto kHeader = mx::Header(mx::kCodigoEmpresa, kBanco);
constexpr auto kDetalhe = mx::Detalhe(mx::kIdentificacao, mx::kNossoNumeroBradesco, mx::kRuaCidadeUfLongos,
                                      mx::kSacadorInscricaoNome, mx::kSequenciaContador, mx::kUsoBancoNota);
using Registros = mx::Registros<kHeader, kDetalhe, mx::kTrailerContador>;

constexpr Campo kMensagem[] = {
    {1, 1, 1, lit("2")},
    {2, 81, 80, brancos},
    {82, 125, 44, col("CHAVE_ACESSO_NFE"), {B(44)}},
    {126, 394, 269, brancos},
    {395, 400, 6, bloco(mx::kNumeroRegistro)},
};
constexpr Registro kRegistroMensagem{"RegistroMensagem", 400, kMensagem};
constexpr Seguinte kSeguintes[] = {{&kRegistroMensagem, mx::ComNotaFiscal400}};

constexpr Gerador Descritor() {
    Gerador g = mx::Descritor<Registros>("GeraRemessaCobrancaOuribank", "Ouribank", mx::IdentificacaoEmpresa, kSeguintes);
    g.recusa_outros = "Layout não disponível para o Banco OuriBank.";
    return g;
}

}  // namespace

const Gerador kGeradorOuribank = Descritor();

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_ouribank, GeraRemessaCobrancaOuribank, kGeradorOuribank);
