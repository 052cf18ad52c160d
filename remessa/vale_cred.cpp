// Vale Cred, a factoring house on Bradesco's format: item 1 only, details of
// 400 characters, "237" at 63-65 and "N" for the acceptance whatever the
// account says; a discounted-collection title goes with its net amount in
// place of the value and no discount fields.
#include "frame/rotinas.h"
#include "platform/base/format.h"
#include "remessa/bradesco_mx.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

using namespace notacao;

// The value less the discount and the rebate. A negative net would reach the
// house as a positive amount once its sign is dropped, so the file stops on it.
std::string ValorLiquido(const Remessa& r) {
    if (!mx::DescontoComAbatimento(r)) return r.Texto("VALOR");
    const double liquido = r.Numero("VALOR") - r.Numero("VALOR_DESCONTO") - r.Numero("VALOR_ABATIMENTO");
    if (liquido < 0)
        Interrompe("Valor líquido negativo no título " + r.Texto("NUMERO_TITULO") +
                   ": o desconto e o abatimento superam o valor do título.");
    return SomenteDigitos(fmt::FloatToStr(liquido));
}

constexpr Campo kValorLiquido[] = {
    {127, 139, 13, calc("VALOR", ValorLiquido), {N(13)}},
};

constexpr Campo kSemDescontos[] = {
    {174, 179, 6, lit("000000")},
    {180, 218, 39, zeros},
};
constexpr Campo kDescontosDasColunas[] = {
    {174, 179, 6, col("DATA_DESCONTO"), {N(6)}},
    {180, 192, 13, col("VALOR_DESCONTO"), {N(13)}},
    {193, 205, 13, zeros},
    {206, 218, 13, col("VALOR_ABATIMENTO"), {N(13)}},
};
constexpr Bloco kDescontosPorCobranca[] = {kSemDescontos, kDescontosDasColunas};
constexpr Campo kDescontos[] = {
    {174, 218, 45, escolha("TIPO_COBRANCA", cnab400::Quando<mx::DescontoComAbatimento>, kDescontosPorCobranca)},
};

constexpr auto kTitulo = mx::DetalheTitulo("237");
constexpr auto kCobranca = mx::CobrancaTitulo(kValorLiquido);
constexpr auto kEncargos = mx::CobrancaEncargos(mx::kAceiteN, kDescontos);
constexpr auto kDetalhe = mx::Detalhe(mx::kIdentificacao, mx::kNossoNumero, mx::kRua, mx::kSacadorQuandoImpresso,
                                      mx::kSequenciaConsulta, mx::kUsoBanco, kTitulo, mx::kEspecie, kCobranca,
                                      kEncargos);
using Registros = mx::Registros<mx::kHeaderBradesco, kDetalhe, mx::kTrailerConsulta>;

}  // namespace

const Gerador kGeradorValeCred = mx::Descritor400<Registros>(
    "GeraRemessaCobrancaValeCred", "Vale Cred", mx::IdentificacaoEmpresa,
    "Layout \"CNAB240\" não disponível para a factoring Vale Cred.",
    "Layout não disponível para a Factoring Vale Cred.");

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_vale_cred, GeraRemessaCobrancaValeCred, kGeradorValeCred);
