// Kobold, a factoring house on the COBRANCA layout: the title's open balance
// as its amount, the species' initial and "F", the invoice number, and a nosso
// número with the check digit that the business system's database computes.
#include "frame/global_library.h"
#include "platform/base/errors.h"
#include "platform/base/utf8.h"
#include "platform/db/query.h"
#include "remessa/factoring_cobranca.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

using namespace notacao;

db::Connection* Conexao() {
    if (Global_Library == nullptr) throw Error("Conexão com o banco de dados não iniciada.");
    return Global_Library->DBXConnection;
}

// The number and its check digit. "." and "0" stand for no number: zeros, as
// every other layout writes them, and the database is not asked.
std::string NossoNumeroKobold(const Remessa& r) {
    const std::string numero = r.Texto("NOSSO_NUMERO");
    if (numero == "." || numero == "0") return {};
    db::Query q(Conexao());
    q.SQL().SetText("SELECT KORVA_FIN.PKG_REMESSA.NUMERO_TITULO_KOBOLD(:P_NUMERO) DIGITO\nFROM DUAL");
    q.ParamByName("P_NUMERO").SetAsString(r.Texto("PREFIXO_AGENCIA") +
                                          TF_ArquivoRemessaDetalhe::CompletaZeros(r.Texto("CONTA_CORRENTE"), 5) +
                                          r.Texto("CODIGO_CARTEIRA") + numero);
    q.Open();
    return numero + (q.IsEmpty() ? std::string() : q.FieldByName("DIGITO").AsString());
}

constexpr Campo kNossoNumero[] = {
    {63, 72, 10, calc("NOSSO_NUMERO", NossoNumeroKobold), {first(10), Z(10)}},
    {73, 76, 4, lit("0000")},
    {77, 108, 32, brancos},
};

constexpr auto kHeaderCampos = cobranca::Header();
constexpr auto kDetalheCampos = cobranca::Detalhe({.nosso_numero = kNossoNumero});
constexpr Registro kHeader{"RegistroHeaderArquivo", 400, kHeaderCampos};
constexpr Registro kDetalhe{"RegistroDetalhe", 400, kDetalheCampos};

}  // namespace

const Gerador kGeradorKobold = cobranca::Descritor(
    "GeraRemessaCobrancaKobold", "Kobold", kHeader, kDetalhe, cnab400::kTrailer,
    "Layout \"CNAB240\" não disponível para a Factoring Kobold.", "Layout não disponível para a Factoring Kobold.");

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_kobold, GeraRemessaCobrancaKobold, kGeradorKobold);
