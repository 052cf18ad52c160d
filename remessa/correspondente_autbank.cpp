// AutBank's correspondent CNAB 400: one layout for several banks. The bank is
// the title query's own parameter CODIGO_BANCO (the remittance's bank), and
// the company block, the nosso-número block, positions 108 and 394 and a
// message record depend on it (212, 623 and 341 have branches of their own).
#include "platform/base/utf8.h"
#include "platform/data/dataset.h"
#include "remessa/cnab400.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

using namespace regras;
using Form = TF_ArquivoRemessaDetalhe;

// The bank is read from the title query's parameter, not from a row column. This is what sets it
// apart from the row's CODIGO_BANCO, which is the title's bank.
std::int64_t BancoRemessa(const Remessa& r) { return r.Titulos().ParamValue("CODIGO_BANCO").AsInteger(); }

bool Original(const Remessa& r) { return BancoRemessa(r) == 212; }
// Both banks take kRegistroDetalheMulta through usa_alternativo. Only 212 also gets the message
// record through Original.
bool BlocoDaMulta(const Remessa& r) {
    const std::int64_t b = BancoRemessa(r);
    return b == 623 || b == 212;
}

std::string Identificacao(const Remessa& r) {
    // The text is cut to 20 characters first and then padded: blanks for 212, zeros for every
    // other bank. The header's 27-46 and the detail's 18-37 both use it.
    const std::string v(utf8::Left(r.Texto("IDENTIFICACAO_EMPRESA_COBRANCA"), 20));
    return Original(r) ? Form::CompletaBrancos(v, 20) : Form::CompletaZeros(v, 20);
}

std::string Banco(const Remessa& r) {
    // For 623 and 212 only, a null correspondent name falls back to DESC_BANCO. Every other bank
    // sends DESC_BANCO_CORRESPONDENTE as it comes.
    if (BlocoDaMulta(r) && r.Nulo("DESC_BANCO_CORRESPONDENTE")) return r.Texto("DESC_BANCO");
    return r.Texto("DESC_BANCO_CORRESPONDENTE");
}

std::string NossoNumeroCarteira6(const Remessa& r) {
    // Only carteira "6" carries a number at 63-73 of the fine detail. Otherwise the text is empty
    // and is left to the field's rules.
    return r.Texto("CARTEIRA_IMPRESSAO") == "6" ? r.Texto("NOSSO_NUMERO") : std::string();
}

std::string NossoNumero(const Remessa& r, std::size_t n) {
    // The text is cut to n characters, upper-cased and zero-filled to n. For example, a
    // 10-character number with n 8 keeps only its first 8.
    return Form::CompletaZeros(utf8::UpperAscii(utf8::Left(r.Texto("NOSSO_NUMERO"), n)), static_cast<int>(n));
}

// 623 and 212: the fine in 90-107 only when there is one.
std::string Multa(const Remessa& r) {
    // With no fine (percentage 0 or below), 18 blanks keep 90-107 empty.
    if (r.Numero("PORCENTAGEM_MULTA") <= 0) return std::string(18, ' ');
    // "2", the 13-character percentage text, "01" and two blanks make exactly 18 characters: 1 +
    // 13 + 2 + 2.
    return "2" + Form::CompletaZeros(utf8::UpperAscii(utf8::Left(r.Texto("PORCENTAGEM_MULTA_4C"), 13)), 13) + "01  ";
}

// Every other bank: 63-70 and 71-83.
std::string NossoNumero8(const Remessa& r) {
    // Bank 341 gets eight zeros at 63-70 whatever the carteira is.
    if (BancoRemessa(r) == 341) return std::string(8, '0');
    return r.Texto("CARTEIRA_IMPRESSAO") == "6" ? NossoNumero(r, 8) : std::string(8, '0');
}
std::string NossoNumero13(const Remessa& r) {
    // For 341, the eight-character number is zero-filled again to 13 to fill 71-83.
    if (BancoRemessa(r) == 341) return Form::CompletaZeros(NossoNumero(r, 8), 13);
    // Here the row's CODIGO_BANCO, not the remittance bank, decides. A 237 title gets 13
    // characters of its number, and any other gets 13 blanks.
    return r.Numero("CODIGO_BANCO") == 237 ? NossoNumero(r, 13) : std::string(13, ' ');
}

// Bank 341 sends carteira "A" at 108. Every other bank sends the row's CARTEIRA_IMPRESSAO.
std::string Carteira(const Remessa& r) { return BancoRemessa(r) == 341 ? "A" : r.Texto("CARTEIRA_IMPRESSAO"); }
std::string Moeda(const Remessa& r) {
    const std::int64_t b = BancoRemessa(r);
    // Banks 341 and 212 send currency "1". The rest send the row's MOEDA.
    return b == 341 || b == 212 ? "1" : r.Texto("MOEDA");
}

constexpr Campo kEmpresaHeader[] = {
    {27, 46, 20, calc("IDENTIFICACAO_EMPRESA_COBRANCA", Identificacao)},
};
// The bank name at 77-94 comes from Banco, so 623 and 212 can fall back to DESC_BANCO.
constexpr Campo kBancoHeader[] = {
    {77, 94, 18, calc("DESC_BANCO_CORRESPONDENTE", Banco), {FA}},
};
constexpr auto kHeader = cnab400::HeaderSimples(kEmpresaHeader, kBancoHeader);

// Positions 1-62, shared by both details.
constexpr Campo kInicio[] = {
    {1, 1, 1, lit("1")},
    {2, 3, 2, col("TIPO_INSCRICAO_EMPRESA"), {CZ}},
    {4, 17, 14, col("INSCRICAO_EMPRESA"), {CZ}},
    {18, 37, 20, calc("IDENTIFICACAO_EMPRESA_COBRANCA", Identificacao)},
    {38, 62, 25, col("SEU_NUMERO"), {C(25), U, CB}},
};

// Positions 108-400, shared by both details, so only 63-107 differs between them.
constexpr Campo kFim[] = {
    {108, 108, 1, calc("CARTEIRA_IMPRESSAO", Carteira), {CB}},
    {109, 139, 31, bloco(cnab400::kTituloDetalhe)},
    // The title's bank, zero-filled: "33" read as it comes would name another bank.
    {140, 142, 3, col("CODIGO_BANCO"), {CZ}},
    {143, 147, 5, lit("00000")},
    {148, 149, 2, lit("01")},
    {150, 150, 1, calc("ACEITE_COBRANCA", cnab400::AceiteAouN)},
    {151, 156, 6, col("DATA_EMISSAO"), {CZ}},
    {157, 158, 2, col("INSTRUCAO_1"), {CZ}},
    {159, 160, 2, col("INSTRUCAO_2"), {CZ}},
    {161, 218, 58, bloco(cnab400::kEncargosDetalhe)},
    {219, 351, 133, bloco(cnab400::kPagadorNome30)},
    {352, 381, 30, calc("SACADOR_AVALISTA", cnab400::SacadorQuandoImpresso), {U, FA, R}},
    {382, 391, 10, B},
    {392, 393, 2, col("DIAS_PROTESTO"), {CZ}},
    {394, 394, 1, calc("MOEDA", Moeda), {CZ}},
    {395, 400, 6, bloco(cnab400::kNumeroRegistro)},
};

// The nosso-número block of 63-107 by the remittance bank: a detail each.
constexpr Campo kDetalhe[] = {
    {1, 62, 62, bloco(kInicio)},
    {63, 70, 8, calc("NOSSO_NUMERO", NossoNumero8)},
    {71, 83, 13, calc("NOSSO_NUMERO", NossoNumero13)},
    {84, 86, 3, B},
    {87, 107, 21, B},
    {108, 400, 293, bloco(kFim)},
};
// The nosso número shrinks to 11 characters at 63-73, and 90-107 carries the fine instead of
// blanks.
constexpr Campo kDetalheMulta[] = {  // 623 and 212
    {1, 62, 62, bloco(kInicio)},
    {63, 73, 11, calc("NOSSO_NUMERO", NossoNumeroCarteira6), {C(11), U, CZ}},
    {74, 86, 13, B},
    {87, 89, 3, B},
    {90, 107, 18, calc("PORCENTAGEM_MULTA_4C", Multa)},
    {108, 400, 293, bloco(kFim)},
};

// The type-2 record has a fixed 36-character text at 3-38 and takes the shared record number at
// 395-400.
constexpr Campo kMensagem[] = {
    {1, 1, 1, lit("2")},
    {2, 2, 1, lit("0")},
    {3, 38, 36, lit("Credito cedido ao Banco Original S/A")},
    {39, 394, 356, B},
    {395, 400, 6, bloco(cnab400::kNumeroRegistro)},
};

constexpr Registro kRegistroHeader{"RegistroHeaderArquivo", 400, kHeader};
constexpr Registro kRegistroDetalhe{"RegistroDetalhe", 400, kDetalhe};
constexpr Registro kRegistroDetalheMulta{"RegistroDetalhe", 400, kDetalheMulta};
constexpr Registro kRegistroMensagem{"RegistroMensagem", 400, kMensagem};
// It is written after a detail only when Original holds, that is, for bank 212.
constexpr Seguinte kSeguintes[] = {{&kRegistroMensagem, Original}};

}  // namespace

// Both details share kTrailerNumerado. usa_alternativo switches to the fine detail for 623 and
// 212.
const Gerador kGeradorCorrespondenteAutBank{
    .procedimento = "GeraRemessaCobrancaCorrespondenteAutBank",
    .banco = "informado",
    .itens = kItem400,
    .header = &kRegistroHeader,
    .detalhe = &kRegistroDetalhe,
    .trailer = &cnab400::kTrailerNumerado,
    .detalhe_alternativo = &kRegistroDetalheMulta,
    .usa_alternativo = BlocoDaMulta,
    .seguintes = kSeguintes,
    .apos_header = NumeraDaConsulta,
};

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_correspondente_autbank, GeraRemessaCobrancaCorrespondenteAutBank,
                      kGeradorCorrespondenteAutBank);
