#pragma once
// Banco Safra's CNAB 400 (bank 422): the header, the detail pieces and the
// trailer with the number of titles and their total that its four generators
// share, the type-6 rebate record of the versions that number their own lines,
// and the decisions the layout states in words.
#include <array>

#include "remessa/cnab400.h"
#include "remessa/gerador.h"

namespace korva::remessa::safra {

using namespace regras;

std::string Protesto(const Remessa& r);          // 106-107
std::string TipoCobranca(const Remessa& r);      // 108
std::string PrimeiraInstrucao(const Remessa& r); // "08" without interest, else "01"
std::string SegundaInstrucao(const Remessa& r);  // "10" with protest days, else "00"
std::string Juros(const Remessa& r);             // interest and the daily fine, rounded to centavos
std::string JurosSemArredondar(const Remessa& r);
std::string JurosSemMulta(const Remessa& r);
std::string DataDescontoComAbatimento(const Remessa& r);
std::string DescontoComAbatimento(const Remessa& r);
std::string DataDesconto(const Remessa& r);
std::string Desconto(const Remessa& r);
std::string Abatimento(const Remessa& r);        // 0 when the rebate goes to the type-6 record
std::string ValorAbatimento(const Remessa& r);
// Safrav3: the two instruction codes (157-160) by entry, collection type,
// interest, fine and protest; the rebate field carrying the fine of an entry
// instruction without a rebate.
std::string InstrucoesV3(const Remessa& r);
std::string AbatimentoOuMulta(const Remessa& r);
// The rebate of an entry instruction goes to a type-6 record.
bool AbatimentoTipo6(const Remessa& r);

// 392-394: the remittance number, its first three digits (Safrav1) or whole.
inline constexpr Campo kRemessa3[] = {
    {392, 394, 3, col("NUMERO_REMESSA"), {C(3), CZ}},
};
inline constexpr Campo kRemessa[] = {
    {392, 394, 3, col("NUMERO_REMESSA"), {CZ}},
};

constexpr std::array<Campo, 15> Header(Bloco remessa) {
    return {{
        {1, 1, 1, lit("0")},
        {2, 2, 1, lit("1")},
        {3, 9, 7, lit("REMESSA")},
        {10, 11, 2, lit("01")},
        {12, 19, 8, lit("COBRANCA")},
        {20, 26, 7, B},
        {27, 40, 14, col("IDENTIFICACAO_EMPRESA_COBRANCA"), {CZ}},
        {41, 46, 6, B},
        {47, 76, 30, col("NOME_EMPRESA"), {C(30), U, CB, R}},
        {77, 90, 14, lit("422BANCO SAFRA")},
        {91, 94, 4, B},
        {95, 100, 6, col("DATA_REMESSA"), {CZ}},
        {101, 391, 291, B},
        {392, 394, 3, bloco(remessa)},
        {395, 400, 6, lit("000001")},
    }};
}

inline constexpr Campo kDetalheInicio[] = {
    {1, 1, 1, lit("1")},
    {2, 17, 16, bloco(cnab400::kEmpresaDetalhe)},
    {18, 31, 14, col("IDENTIFICACAO_EMPRESA_COBRANCA"), {CZ}},
    {32, 37, 6, B},
    {38, 62, 25, col("SEU_NUMERO"), {C(25), U, CB}},
    {63, 71, 9, col("NOSSO_NUMERO"), {C(9), U, CZ}},
    {72, 101, 30, B},
    {102, 102, 1, lit("0")},
    {103, 104, 2, col("MOEDA"), {CZ}},
    {105, 105, 1, B},
    {106, 107, 2, calc("DIAS_PROTESTO", Protesto), {CZ}},
    {108, 108, 1, calc("TIPO_COBRANCA", TipoCobranca)},
    {109, 139, 31, bloco(cnab400::kTituloDetalhe)},
    {140, 142, 3, lit("422")},
    {143, 147, 5, Z},
    {148, 149, 2, lit("01")},
    {150, 150, 1, calc("ACEITE_COBRANCA", cnab400::AceiteAouN)},
    {151, 156, 6, col("DATA_EMISSAO"), {CZ}},
};

inline constexpr Campo kPagador[] = {
    {219, 234, 16, bloco(cnab400::kInscricaoPagador)},
    {235, 274, 40, bloco(cnab400::kNomePagador40)},
    {275, 314, 40, bloco(cnab400::kEnderecoPagador40)},
    {315, 324, 10, col("BAIRRO_CLIENTE"), {C(10), U, CB, R}},
    {325, 326, 2, B},
    {327, 351, 25, bloco(cnab400::kCepCidadeUfPagador)},
    {352, 381, 30, B},
};

// 382-391: blanks and the title's bank, zero-filled to its three digits.
inline constexpr Campo kBanco[] = {
    {382, 388, 7, B},
    {389, 391, 3, col("CODIGO_BANCO"), {CZ}},
};
inline constexpr Campo kSemBanco[] = {
    {382, 391, 10, B},
};

// The detail: 157-218 (instructions and charges), 382-391, 392-394 and
// 395-400 of the member.
constexpr std::array<Campo, 6> Detalhe(Bloco encargos, Bloco banco, Bloco remessa, Bloco sequencia) {
    return {{
        {1, 156, 156, bloco(kDetalheInicio)},
        {157, 218, 62, bloco(encargos)},
        {219, 381, 163, bloco(kPagador)},
        {382, 391, 10, bloco(banco)},
        {392, 394, 3, bloco(remessa)},
        {395, 400, 6, bloco(sequencia)},
    }};
}

// 395-400 of the trailer of the versions that take the host's numbering.
inline constexpr Campo kTotalLinhas[] = {
    {395, 400, 6, col("TOTAL_LINHAS"), {CZ}},
};

// The trailer: the number of titles and their total from the first row.
constexpr std::array<Campo, 6> Trailer(Bloco remessa, Bloco sequencia) {
    return {{
        {1, 1, 1, lit("9")},
        {2, 368, 367, B},
        {369, 376, 8, col("QTD_TITULOS"), {CZ}},
        {377, 391, 15, centesimos("VALOR_TOTAL_TITULOS"), {CZ}},
        {392, 394, 3, bloco(remessa)},
        {395, 400, 6, bloco(sequencia)},
    }};
}

// RegistroTipo6: the rebate of an entry instruction.
inline constexpr Campo kTipo6Campos[] = {
    {1, 1, 1, lit("6")},
    {2, 2, 1, Z},
    {3, 17, 15, Z},
    {18, 25, 8, Z},
    {26, 26, 1, Z},
    {27, 41, 15, Z},
    {42, 49, 8, Z},
    {50, 86, 37, B},
    {87, 101, 15, calc("VALOR_ABATIMENTO", ValorAbatimento), {CZ}},
    {102, 391, 290, B},
    {392, 394, 3, col("NUMERO_REMESSA"), {CZ}},
    {395, 400, 6, bloco(cnab400::kNumeroRegistro)},
};
inline constexpr Registro kTipo6{"RegistroTipo6", 400, kTipo6Campos};
inline constexpr Seguinte kComTipo6[] = {{&kTipo6, AbatimentoTipo6}};

// 157-173 of Safrav1 and Safrav2: the instructions by interest and protest
// and the interest with the daily fine.
inline constexpr Campo kInstrucoesJuros[] = {
    {157, 158, 2, calc("VALOR_MORA_DIARIA_S_FORMATO", PrimeiraInstrucao)},
    {159, 160, 2, calc("DIAS_PROTESTO", SegundaInstrucao)},
    {161, 173, 13, calc("VALOR_MORA_DIARIA_S_FORMATO", Juros), {CZ}},
};

// 174-205 of the versions with the type-6 record: the discount alone.
inline constexpr Campo kDescontoNumerado[] = {
    {174, 179, 6, calc("DATA_DESCONTO", DataDesconto), {CZ}},
    {180, 192, 13, calc("VALOR_DESCONTO", Desconto), {CZ}},
    {193, 205, 13, Z},
};

// The header with the whole remittance number (Safra, Safrav2, Safrav3).
inline constexpr auto kHeaderRemessa = Header(kRemessa);

// The versions with the type-6 record: the detail's charges are theirs, the
// rest is the same, every line numbered by the generator.
constexpr std::array<Campo, 6> DetalheNumerado(Bloco encargos) {
    return Detalhe(encargos, kBanco, kRemessa, cnab400::kNumeroRegistro);
}
inline constexpr auto kTrailerNumerado = Trailer(kRemessa, cnab400::kNumeroRegistro);

// The records of one member.
template <const auto& kHeaderCampos, const auto& kDetalheCampos, const auto& kTrailerCampos>
struct Registros {
    static constexpr Registro header{"RegistroHeaderArquivo", 400, kHeaderCampos};
    static constexpr Registro detalhe{"RegistroDetalhe", 400, kDetalheCampos};
    static constexpr Registro trailer{"RegistroTrailerArquivo", 400, kTrailerCampos};
};

template <class R>
constexpr Gerador Descritor(std::string_view procedimento) {
    return {
        .procedimento = procedimento,
        .banco = "Safra",
        .itens = kItem400,
        .header = &R::header,
        .detalhe = &R::detalhe,
        .trailer = &R::trailer,
    };
}
// The versions with the type-6 record number their own lines from the first
// row's SEQUENCIAL_LINHA.
template <class R>
constexpr Gerador DescritorTipo6(std::string_view procedimento) {
    Gerador g = Descritor<R>(procedimento);
    g.seguintes = kComTipo6;
    g.apos_header = NumeraDaConsulta;
    return g;
}

}  // namespace korva::remessa::safra
