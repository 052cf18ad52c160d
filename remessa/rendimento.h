#pragma once
// Banco Rendimento's CNAB 400 (633), which INTERCAP (630) and Indusval (653)
// follow: the correspondent detail's sections, most fields formed with
// FormataCampo (trimmed, filled and cut to the field), the host's line numbers.
#include <array>

#include "remessa/cnab400.h"
#include "remessa/correspondente.h"
#include "remessa/gerador.h"

namespace korva::remessa::rendimento {

using namespace regras;

// The header: the company area (27-46), the bank area (77-94) and the filler
// (101-394) of each bank.
constexpr std::array<Campo, 8> Header(Bloco empresa, Bloco banco, Bloco filler) {
    return {{
        {1, 11, 11, bloco(Bloco(cnab400::kAberturaHeader).first(4))},
        {12, 26, 15, lit("COBRANCA"), {FA}},
        {27, 46, 20, bloco(empresa)},
        {47, 76, 30, col("NOME_EMPRESA"), {U, R, FA}},
        {77, 94, 18, bloco(banco)},
        {95, 100, 6, col("DATA_REMESSA"), {FN}},
        {101, 394, 294, bloco(filler)},
        {395, 400, 6, lit("000001")},
    }};
}
inline constexpr Campo kFillerHeader[] = {
    {101, 394, 294, B},
};

// The acceptance flag, the species ("01" DM, "02" NP, else "99") and the
// currency ("1" for MOEDA 9, else "2").
std::string Especie(const Remessa& r);
std::string Moeda(const Remessa& r);

// 2-17: the company's inscription.
inline constexpr Campo kInscricaoEmpresa[] = {
    {2, 3, 2, col("TIPO_INSCRICAO_EMPRESA"), {FN}},
    {4, 17, 14, col("INSCRICAO_EMPRESA"), {FN}},
};
// 18-62: the company's code and the title's own number.
inline constexpr Campo kIdentificacao[] = {
    {18, 37, 20, col("IDENTIFICACAO_EMPRESA_COBRANCA"), {FA}},
    {38, 62, 25, col("SEU_NUMERO"), {U, FA}},
};
inline constexpr Campo kEmpresa[] = {
    {2, 17, 16, bloco(kInscricaoEmpresa)},
    {18, 62, 45, bloco(kIdentificacao)},
};
// 84-107 blanks.
inline constexpr Campo kBrancos84[] = {
    {84, 86, 3, B},
    {87, 107, 21, B},
};
inline constexpr Campo kNossoNumero[] = {
    {63, 70, 8, B},
    {71, 83, 13, col("NOSSO_NUMERO"), {U, FN}},
    {84, 107, 24, bloco(kBrancos84)},
};

inline constexpr Campo kVencimentoValor[] = {
    {121, 126, 6, col("DATA_VENCIMENTO"), {FN}},
    {127, 139, 13, col("VALOR"), {FN}},
};
inline constexpr Campo kEspecieAceite[] = {
    {143, 147, 5, Z},
    {148, 149, 2, calc("ESPECIE_BOLETO", Especie)},
    {150, 150, 1, calc("ACEITE_COBRANCA", cnab400::AceiteAouN)},
    {151, 156, 6, col("DATA_EMISSAO"), {FN}},
    {157, 158, 2, col("INSTRUCAO_1"), {FN}},
    {159, 160, 2, col("INSTRUCAO_2"), {FN}},
};
// 108-160: the carteira (108), the title's number (111-120) and the bank
// (140-142) of each bank.
constexpr std::array<Campo, 6> Titulo(Bloco carteira, Bloco numero, Bloco banco) {
    return {{
        {108, 108, 1, bloco(carteira)},
        {109, 110, 2, col("CODIGO_INSTRUCAO_COBRANCA"), {FN}},
        {111, 120, 10, bloco(numero)},
        {121, 139, 19, bloco(kVencimentoValor)},
        {140, 142, 3, bloco(banco)},
        {143, 160, 18, bloco(kEspecieAceite)},
    }};
}
inline constexpr Campo kNumeroTitulo[] = {
    {111, 120, 10, col("NUMERO_TITULO"), {U, FA}},
};

inline constexpr Campo kEncargos[] = {
    {161, 173, 13, col("VALOR_MORA_DIARIA"), {FN}},
    {174, 179, 6, col("DATA_DESCONTO"), {FN}},
    {180, 192, 13, col("VALOR_DESCONTO"), {FN}},
    {193, 205, 13, Z},
    {206, 218, 13, col("VALOR_ABATIMENTO"), {FN}},
};

inline constexpr Campo kPagador[] = {
    {219, 220, 2, col("TIPO_INSCRICAO_CLIENTE"), {FN}},
    {221, 234, 14, col("CPF_CNPJ_CLIENTE"), {FN}},
    {235, 264, 30, col("RAZAO_SOCIAL_CLIENTE"), {U, FA, R}},
    {265, 274, 10, B},
    {275, 314, 40, col("ENDERECO_CLIENTE"), {U, FA, R}},
    {315, 326, 12, col("BAIRRO_CLIENTE"), {U, FA, R}},
};
inline constexpr Campo kLocalPagador[] = {
    {327, 334, 8, col("CEP_CLIENTE"), {FN}},
    {335, 349, 15, col("CIDADE_CLIENTE"), {FA}},
    {350, 351, 2, col("UF_CLIENTE"), {FA}},
};
inline constexpr Campo kSacador[] = {
    {352, 381, 30, calc("SACADOR_AVALISTA", cnab400::SacadorQuandoImpresso), {U, FA, R}},
    {382, 385, 4, B},
    {386, 391, 6, B},
};
// 219-394: the postcode, city and state (327-351) and the protest days and
// currency (392-394) of each bank.
constexpr std::array<Campo, 4> PagadorSacador(Bloco local, Bloco protesto) {
    return {{
        {219, 326, 108, bloco(kPagador)},
        {327, 351, 25, bloco(local)},
        {352, 391, 40, bloco(kSacador)},
        {392, 394, 3, bloco(protesto)},
    }};
}
inline constexpr Campo kProtestoMoeda[] = {
    {392, 393, 2, col("DIAS_PROTESTO"), {FN}},
    {394, 394, 1, calc("MOEDA", Moeda)},
};

inline constexpr Campo kSequencialLinha[] = {
    {395, 400, 6, col("SEQUENCIAL_LINHA"), {FN}},
};

// "9", blanks and the first row's TOTAL_LINHAS.
inline constexpr Campo kTrailerCampos[] = {
    {1, 1, 1, lit("9")},
    {2, 394, 393, B},
    {395, 400, 6, col("TOTAL_LINHAS"), {FN}},
};
inline constexpr Registro kTrailer{"RegistroTrailerArquivo", 400, kTrailerCampos};

// Rendimento's own header, which both its versions write.
inline constexpr Campo kEmpresaHeader[] = {
    {27, 46, 20, col("IDENTIFICACAO_EMPRESA_COBRANCA"), {FA}},
};
inline constexpr Campo kBancoHeader[] = {
    {77, 94, 18, lit("633BCO RENDIMENTO"), {FA}},
};
inline constexpr auto kHeaderCampos = Header(kEmpresaHeader, kBancoHeader, kFillerHeader);
inline constexpr Registro kHeader{"RegistroHeaderArquivo", 400, kHeaderCampos};

// Rendimento's generators: item 1 only.
constexpr Gerador Descritor(std::string_view procedimento, std::string_view banco, const Registro& header,
                            const Registro& detalhe) {
    return cnab400::Descritor400(procedimento, banco, header, detalhe, kTrailer);
}

}  // namespace korva::remessa::rendimento
