// Banco Rural (453), CNAB 400. The one generator that also reads the host
// form's company parameters (the corporate name) and bank row (the bank code).
#include "platform/base/utf8.h"
#include "remessa/cnab400.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

using namespace regras;

// The corporate name is read from the host form's company parameters, not from the row, so every
// header written from that form carries the same name. Field 47-76 then applies its own rules.
std::string RazaoSocial(const Remessa& r) { return Remessa::TextoDe(r.Form().Q_Parametros, "RAZAO_SOCIAL"); }
// The bank code is read from the host's bank row rather than written as a literal. The same value
// fills 77-79 of the header and 140-142 of each detail.
std::string CodigoBanco(const Remessa& r) { return Remessa::TextoDe(r.Form().Q_Banco, "CODIGO_BANCO"); }

// When the trimmed number is longer than 8, its last 8; otherwise the first 8
// characters of the value as read, untrimmed.
std::string NossoNumero(const Remessa& r) {
    const std::string v = r.Texto("NOSSO_NUMERO");
    const std::string_view t = utf8::Trim(v);
    // Worked: a trimmed value of 10 characters gives a start of 10 - 7 = 3 and a copy of 8, that
    // is positions 3 to 10, the last eight.
    if (utf8::Length(t) > 8) return std::string(utf8::Copy(t, static_cast<long long>(utf8::Length(t)) - 7, 8));
    // Leading spaces in the value as read count toward the 8, so a short number with padding keeps
    // that padding here.
    return std::string(utf8::Left(v, 8));
}

// Only an IMPRIME_BOLETO of exactly 1 gives "01"; 0 or any other value gives "21".
std::string Boleto(const Remessa& r) { return r.Inteiro("IMPRIME_BOLETO") == 1 ? "01" : "21"; }

// One fixed header: literals for the record type, service and bank name, the company id, the two
// values read from the host form, and a sequence fixed at 000001 as the file's first line.
constexpr Campo kHeader[] = {
    {1, 1, 1, lit("0")},
    {2, 2, 1, lit("9")},
    {3, 9, 7, lit("REMESSA")},
    {10, 11, 2, lit("01")},
    {12, 26, 15, lit("COBRANCA       ")},
    {27, 40, 14, col("IDENTIFICACAO_EMPRESA_COBRANCA"), {C(14), CZ}},
    {41, 46, 6, B},
    {47, 76, 30, calc("RAZAO_SOCIAL", RazaoSocial), {C(30), U, CB, R}},
    {77, 79, 3, calc("CODIGO_BANCO", CodigoBanco), {CZ}},
    {80, 94, 15, lit("RURAL          ")},
    {95, 109, 15, B},
    {110, 115, 6, lit("CD0V01")},
    {116, 394, 279, B},
    {395, 400, 6, lit("000001")},
};

// One detail per title. 109-139, 161-218, the payer's name, address and CEP blocks and the 395-400
// line number come from the shared cnab400 pieces; the rest is Rural's own.
constexpr Campo kDetalhe[] = {
    {1, 1, 1, lit("1")},
    {2, 17, 16, B},
    {18, 31, 14, col("IDENTIFICACAO_EMPRESA_COBRANCA"), {C(14), CZ}},
    {32, 33, 2, col("DIAS_PROTESTO"), {CZ}},
    {34, 35, 2, col("MOEDA"), {CZ}},
    {36, 36, 1, lit("2")},
    {37, 37, 1, B},
    {38, 62, 25, col("SEU_NUMERO"), {C(25), U, CB}},
    {63, 70, 8, calc("NOSSO_NUMERO", NossoNumero), {U, CZ}},
    {71, 80, 10, col("CODIGO_EMPRESA_BANCO"), {CZ}},
    {81, 82, 2, B},
    {83, 84, 2, lit("02")},
    {85, 98, 14, lit("00000000000000")},
    {99, 107, 9, B},
    {108, 108, 1, col("CARTEIRA_IMPRESSAO"), {C(1), CB}},
    {109, 139, 31, bloco(cnab400::kTituloDetalhe)},
    {140, 142, 3, calc("CODIGO_BANCO", CodigoBanco), {CZ}},
    {143, 146, 4, col("PREFIXO_AGENCIA"), {CZ}},
    {147, 147, 1, B},
    {148, 149, 2, calc("IMPRIME_BOLETO", Boleto)},
    {150, 150, 1, calc("ACEITE_COBRANCA", cnab400::AceiteAouB)},
    {151, 156, 6, col("DATA_EMISSAO"), {CZ}},
    {157, 160, 4, lit("0000")},
    {161, 218, 58, bloco(cnab400::kEncargosDetalhe)},
    {219, 220, 2, col("TIPO_INSCRICAO_CLIENTE"), {CB}},
    {221, 234, 14, col("CPF_CNPJ_CLIENTE"), {CZ}},
    {235, 274, 40, bloco(cnab400::kNomePagador40)},
    {275, 314, 40, bloco(cnab400::kEnderecoPagador40)},
    {315, 326, 12, B},
    {327, 351, 25, bloco(cnab400::kCepCidadeUfPagador)},
    {352, 352, 1, lit("1")},
    {353, 394, 42, B},
    {395, 400, 6, bloco(cnab400::kSequencialLinha)},
};

constexpr Registro kRegistroHeader{"RegistroHeaderArquivo", 400, kHeader};
constexpr Registro kRegistroDetalhe{"RegistroDetalhe", 400, kDetalhe};

}  // namespace

// There are no following records and no numbering hook. The trailer is the shared CNAB 400 one,
// and only item 400 is offered.
const Gerador kGeradorRural{
    .procedimento = "GeraRemessaCobrancaRural",
    .banco = "Rural",
    .itens = kItem400,
    .header = &kRegistroHeader,
    .detalhe = &kRegistroDetalhe,
    .trailer = &cnab400::kTrailer,
};

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_rural, GeraRemessaCobrancaRural, kGeradorRural);
