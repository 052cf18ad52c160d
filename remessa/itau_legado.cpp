// Itaú (341), the legacy first layout (the current ones are itau_jan00*.cpp
// and itau_novo_cnab400.cpp): its own query Q_ArquivoItau and no layout
// choice; fixed species, acceptance and protest instructions.
#include "remessa/itau_jan00.h"
#include "remessa/legado.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

using namespace regras;

// Agency prefix, "00", account and its digit, then eight blanks: 4 + 2 + 5 + 1 + 8 = 20 positions,
// 27-46.
constexpr Campo kEmpresaHeader[] = {
    {27, 30, 4, col("PREFIXO_AGENCIA")},
    {31, 32, 2, lit("00")},
    {33, 37, 5, col("NUMERO_CONTA"), {CB}},
    {38, 38, 1, col("DIGITO_CONTA_CORRENTE"), {CZ}},
    {39, 46, 8, B},
};
// Itaú's shared header start, with this agency-and-account area and the company's name.
constexpr auto kInicioHeader =
    itau::InicioHeader(cnab400::kAberturaHeader, kEmpresaHeader, itau::kBancoHeader, col("NOME_EMPRESA"));
// Header400 adds 294 blanks and the record number "000001".
constexpr auto kHeader = itau::Header400(kInicioHeader);

// The detail uses the legacy query's own column names. Agency and account repeat the header's
// order at 18-29. Species "01", acceptance "N", instructions "81" and "05" and protest "05" are
// fixed for every title. The 26 zeros at 193-218 cover the rebate too, and the sequence at 395-400
// comes from SEQUENCIAL_LINHA in the query.
constexpr Campo kDetalhe[] = {
    {1, 1, 1, lit("1")},
    {2, 3, 2, lit("02")},
    {4, 17, 14, col("NUMERO_INSCRICAO"), {CZ}},
    {18, 21, 4, col("PREFIXO_AGENCIA")},
    {22, 23, 2, lit("00")},
    {24, 28, 5, col("NUMERO_CONTA"), {CB}},
    {29, 29, 1, col("DIGITO_CONTA_CORRENTE"), {CZ}},
    {30, 33, 4, B},
    {34, 37, 4, lit("0000")},
    {38, 62, 25, col("SEQUENCIAL_TITULO_RECEBER"), {CB}},
    {63, 70, 8, col("NUMERO_TITULO_BANCO"), {CB}},
    {71, 83, 13, Z},
    {84, 86, 3, col("CARTEIRA")},
    {87, 107, 21, B},
    {108, 108, 1, col("TIPO_CARTEIRA")},
    {109, 110, 2, col("CODIGO_INSTRUCAO_COBRANCA")},
    {111, 120, 10, col("NUMERO_TITULO"), {CB}},
    {121, 126, 6, col("DATA_VENCIMENTO")},
    {127, 139, 13, col("VALOR")},
    {140, 142, 3, lit("341")},
    {143, 147, 5, lit("00000")},
    {148, 149, 2, lit("01")},
    {150, 150, 1, lit("N")},
    {151, 156, 6, col("DATA_EMISSAO")},
    {157, 158, 2, lit("81")},
    {159, 160, 2, lit("05")},
    {161, 173, 13, B},
    {174, 179, 6, col("DATA_DESCONTO")},
    {180, 192, 13, col("DESCONTO")},
    {193, 218, 26, Z},
    {219, 351, 133, bloco(legado::kPagador)},
    {352, 391, 40, B},
    {392, 393, 2, lit("05")},
    {394, 394, 1, B},
    {395, 400, 6, col("SEQUENCIAL_LINHA")},
};

constexpr Registro kRegistroHeader{"RegistroHeaderArquivo", 400, kHeader};
constexpr Registro kRegistroDetalhe{"RegistroDetalhe", 400, kDetalhe};

}  // namespace

// itens is 0 and le_leiaute is false, so no layout item is offered, and the rows come from
// Q_ArquivoItau.
const Gerador kGeradorItau{
    .procedimento = "GeraRemessaCobrancaItau",
    .banco = "Itaú",
    .itens = 0,
    .header = &kRegistroHeader,
    .detalhe = &kRegistroDetalhe,
    .trailer = &cnab400::kTrailer,
    .consulta = &TF_ArquivoRemessaDetalhe::Q_ArquivoItau,
    .le_leiaute = false,
};

}  // namespace korva::remessa

// The second argument repeats the procedure name in kGeradorItau.
KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_itau, GeraRemessaCobrancaItau, kGeradorItau);
