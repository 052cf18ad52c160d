#pragma once
// Itaú's CNAB 400 layout and its 444-character form with the NF-e key, as the
// Jan00 family writes them (Jan00, Evolut, Voiter, UBS Pactual and the new
// Itaú CNAB 400): the header, the detail's body (1-394) in pieces that the
// members replace, and the 444 records.
#include <array>

#include "remessa/cnab400.h"

namespace korva::remessa::itau {

using namespace regras;

// The family keeps the last ten characters of a title's number.
inline constexpr Regra kUltimos10{Passo::Ultimos, 10};

// NOME_EMPRESA_MAE when not null, else NOME_EMPRESA (the 444 header).
std::string NomeEmpresaOuMae(const Remessa& r);

// --- header ----------------------------------------------------------------

inline constexpr Campo kEmpresaHeader[] = {
    {27, 38, 12, col("IDENTIFICACAO_EMPRESA_COBRANCA"), {C(12), CZ}},
    {39, 46, 8, B},
};
inline constexpr Campo kBancoHeader[] = {
    {77, 79, 3, lit("341")},
    {80, 94, 15, lit("BANCO ITAU SA"), {CB}},
};

// 1-100 of the header: the opening, the company area (27-46), the company's
// name (neither upper-cased nor folded), the bank area (77-94) and the date.
constexpr std::array<Campo, 5> InicioHeader(Bloco abertura, Bloco empresa, Bloco banco, Conteudo nome) {
    return {{
        {1, 26, 26, bloco(abertura)},
        {27, 46, 20, bloco(empresa)},
        {47, 76, 30, nome, {C(30), CB}},
        {77, 94, 18, bloco(banco)},
        {95, 100, 6, col("DATA_REMESSA"), {CZ}},
    }};
}
inline constexpr auto kInicioHeader =
    InicioHeader(cnab400::kAberturaHeader, kEmpresaHeader, kBancoHeader, col("NOME_EMPRESA"));
inline constexpr auto kInicioHeader444 =
    InicioHeader(cnab400::kAberturaHeader, kEmpresaHeader, kBancoHeader, calc("NOME_EMPRESA_MAE", NomeEmpresaOuMae));

constexpr std::array<Campo, 3> Header400(Bloco inicio) {
    return {{
        {1, 100, 100, bloco(inicio)},
        {101, 394, 294, B},
        {395, 400, 6, lit("000001")},
    }};
}
inline constexpr auto kHeader400 = Header400(kInicioHeader);

// 101-117 of the 444 header: "MX" and the remittance's number.
inline constexpr Campo kRemessaHeader444[] = {
    {101, 108, 8, B},
    {109, 110, 2, lit("MX")},
    {111, 117, 7, col("NUMERO_REMESSA"), {FN}},
};
inline constexpr Campo kHeader444[] = {
    {1, 100, 100, bloco(kInicioHeader444)},
    {101, 117, 17, bloco(kRemessaHeader444)},
    {118, 438, 321, B},
    {439, 444, 6, lit("000001")},
};

// --- detail ----------------------------------------------------------------

// 1-62: type, the company, the system's number.
inline constexpr Campo kDetalheEmpresa[] = {
    {1, 1, 1, lit("1")},
    {2, 3, 2, lit("04")},
    {4, 17, 14, col("INSCRICAO_EMPRESA"), {CZ}},
    {18, 29, 12, col("IDENTIFICACAO_EMPRESA_COBRANCA"), {C(12), CZ}},
    {30, 37, 8, B},
    {38, 62, 25, col("SEU_NUMERO"), {CB}},
};
inline constexpr Campo kNossoNumero[] = {
    {63, 70, 8, col("NOSSO_NUMERO"), {C(8), CZ}},
};
// 71-205: portfolio, title, amount, species, acceptance, instructions and
// interest, discount and IOF; the title's number (111-120) a piece of its own.
inline constexpr Campo kDetalheCarteira[] = {
    {71, 83, 13, Z},
    {84, 86, 3, col("CARTEIRA_IMPRESSAO"), {CZ}},
    {87, 107, 21, B},
    {108, 108, 1, col("TIPO_CARTEIRA"), {CB}},
    {109, 110, 2, col("CODIGO_INSTRUCAO_COBRANCA"), {CZ}},
};
inline constexpr Campo kNumeroTitulo[] = {
    {111, 120, 10, col("NUMERO_TITULO"), {kUltimos10, CB}},
};
inline constexpr Campo kDetalheValores[] = {
    {121, 126, 6, col("DATA_VENCIMENTO"), {CZ}},
    {127, 139, 13, col("VALOR")},
    {140, 142, 3, lit("341")},
    {143, 147, 5, lit("00000")},
    {148, 149, 2, col("ESPECIE_BOLETO"), {C(2), CZ}},
    {150, 150, 1, calc("ACEITE_COBRANCA", cnab400::AceiteAouN)},
    {151, 156, 6, col("DATA_EMISSAO"), {CZ}},
    {157, 158, 2, col("INSTRUCAO_1"), {C(2), CZ}},
    {159, 160, 2, col("INSTRUCAO_2"), {C(2), CZ}},
    {161, 173, 13, arredondado("VALOR_MORA_DIARIA"), {CZ}},
    {174, 179, 6, col("DATA_DESCONTO"), {CZ}},
    {180, 192, 13, col("VALOR_DESCONTO"), {CZ}},
    {193, 205, 13, Z},
};
constexpr std::array<Campo, 3> DetalheTitulo(Bloco numero_titulo) {
    return {{
        {71, 110, 40, bloco(kDetalheCarteira)},
        {111, 120, 10, bloco(numero_titulo)},
        {121, 205, 85, bloco(kDetalheValores)},
    }};
}
inline constexpr auto kDetalheTitulo = DetalheTitulo(kNumeroTitulo);
inline constexpr Campo kAbatimento[] = {
    {206, 218, 13, col("VALOR_ABATIMENTO"), {FN}},
};
// 219-394: the payer, the drawer when printed, the due date again and the
// protest days.
inline constexpr Campo kDetalhePagador[] = {
    {219, 351, 133, bloco(cnab400::kPagadorNome30)},
    {352, 352, 1, B},
    {353, 381, 29, calc("SACADOR_AVALISTA", cnab400::SacadorQuandoImpresso), {C(29), U, CB, R}},
    {382, 385, 4, B},
    {386, 391, 6, col("DATA_VENCIMENTO"), {CZ}},
    {392, 393, 2, col("DIAS_PROTESTO"), {CZ}},
    {394, 394, 1, B},
};

constexpr std::array<Campo, 5> CorpoDetalhe(Bloco nosso_numero, Bloco abatimento, Bloco titulo = kDetalheTitulo) {
    return {{
        {1, 62, 62, bloco(kDetalheEmpresa)},
        {63, 70, 8, bloco(nosso_numero)},
        {71, 205, 135, bloco(titulo)},
        {206, 218, 13, bloco(abatimento)},
        {219, 394, 176, bloco(kDetalhePagador)},
    }};
}
inline constexpr auto kCorpoDetalhe = CorpoDetalhe(kNossoNumero, kAbatimento);

inline constexpr Campo kDetalhe400[] = {
    {1, 394, 394, bloco(kCorpoDetalhe)},
    {395, 400, 6, bloco(cnab400::kSequencialLinha)},
};
inline constexpr Campo kDetalhe444[] = {
    {1, 394, 394, bloco(kCorpoDetalhe)},
    {395, 438, 44, col("CHAVE_ACESSO_NFE"), {CB}},
    {439, 444, 6, col("SEQUENCIAL_LINHA"), {CZ}},
};

// --- trailer ---------------------------------------------------------------

inline constexpr Campo kTrailer444[] = {
    {1, 1, 1, lit("9")},
    {2, 438, 437, B},
    {439, 444, 6, col("TOTAL_LINHAS"), {CZ}},
};

inline constexpr Registro kRegistroHeader400{"RegistroHeaderArquivo", 400, kHeader400};
inline constexpr Registro kRegistroDetalhe400{"RegistroDetalhe", 400, kDetalhe400};
inline constexpr Registro kRegistroHeader444{"RegistroHeaderArquivo", 444, kHeader444};
inline constexpr Registro kRegistroDetalhe444{"RegistroDetalhe", 444, kDetalhe444};
inline constexpr Registro kRegistroTrailer444{"RegistroTrailerArquivo", 444, kTrailer444};

// LeiauteItau444, the records of item 2 (every record 444 characters).
extern const Gerador kLeiaute444;

}  // namespace korva::remessa::itau
