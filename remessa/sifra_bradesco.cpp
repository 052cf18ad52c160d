// Sifra on Bradesco's format: the Bradesco-form nosso número, the invoice
// number in the detail and, for accounts on the 400-character form, the NF-e
// access key in a type-4 record after the detail of a title with an invoice.
#include "remessa/bradesco_mx.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

using namespace notacao;

constexpr auto kHeader = mx::Header(mx::kCodigoEmpresa, mx::kBancoBradesco);
constexpr auto kDetalhe = mx::Detalhe(mx::kIdentificacao, mx::kNossoNumeroBradesco, mx::kRuaCidadeUfJuntos,
                                      mx::kSacadorQuandoImpresso, mx::kSequenciaContador, mx::kUsoBancoNota);
using Registros = mx::Registros<kHeader, kDetalhe, mx::kTrailerContador>;

constexpr Campo kNotaFiscal[] = {
    {1, 1, 1, lit("4")},
    {2, 45, 44, col("CHAVE_ACESSO_NFE"), {B(44)}},
    {46, 47, 2, lit("01")},
    {48, 49, 2, lit("01")},
    {50, 394, 345, brancos},
    {395, 400, 6, bloco(mx::kNumeroRegistro)},
};
constexpr Registro kRegistroNotaFiscal{"RegistroNotaFiscal", 400, kNotaFiscal};
constexpr Seguinte kSeguintes[] = {{&kRegistroNotaFiscal, mx::ComNotaFiscal400}};

}  // namespace

const Gerador kGeradorSifraBradesco =
    mx::Descritor<Registros>("GeraRemessaCobrancaSifraBradesco", "Bradesco", mx::IdentificacaoEmpresa, kSeguintes);

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_sifra_bradesco, GeraRemessaCobrancaSifraBradesco,
                      kGeradorSifraBradesco);
