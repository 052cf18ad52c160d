#pragma once
// Banco Sofisa's CNAB 400 (bank 637): one header shape, the detail its five
// generators share with their variations, the 444-character detail with the
// NF-e key (LAYOUT_REMESSA 2, row by row), and every record after the header
// numbered by the generator.
#include <array>

#include "remessa/cnab400.h"
#include "remessa/gerador.h"

namespace korva::remessa::sofisa {

using namespace regras;

std::string TipoInscricao(const Remessa& r);        // the drawer's when it is printed, else the company's
std::string Correspondente(const Remessa& r);       // "" (zeros) when NOSSO_NUMERO_BCOCORRESPONDENTE is null
std::string NossoNumero(const Remessa& r);          // NUMERO_TITULO_BANCO when NOSSO_NUMERO is "341"
std::string TaxaMulta(const Remessa& r);            // PORCENTAGEM_MULTA_4C with a fine, else zeros
std::string BancoDoTitulo(const Remessa& r);        // V3/V4 header: the first row's bank text
bool Usa444(const Remessa& r);

inline constexpr Campo kEmpresaHeader[] = {
    {27, 46, 20, col("IDENTIFICACAO_EMPRESA_COBRANCA"), {CB}},
};
inline constexpr Campo kBancoSofisa[] = {
    {77, 94, 18, lit("637SOFISA S/A"), {CB}},
};
// Written as the query gives it: no trim, no upper case.
inline constexpr Campo kBancoDoTitulo[] = {
    {77, 94, 18, calc("DESC_BANCO_CORRESPONDENTE", BancoDoTitulo), {CB}},
};

// 2-37 with the inscription type and number of the member.
constexpr std::array<Campo, 4> Empresa(Bloco tipo, Bloco inscricao) {
    return {{
        {2, 3, 2, bloco(tipo)},
        {4, 17, 14, bloco(inscricao)},
        {18, 37, 20, col("IDENTIFICACAO_EMPRESA_COBRANCA"), {CB}},
        {38, 62, 25, col("SEU_NUMERO"), {C(25), U, CB}},
    }};
}
inline constexpr Campo kTipoInscricao[] = {
    {2, 3, 2, calc("TIPO_INSCRICAO_SACADOR", TipoInscricao), {CZ}},
};
inline constexpr Campo kInscricaoEmpresa[] = {
    {4, 17, 14, col("INSCRICAO_EMPRESA"), {CB}},
};
inline constexpr auto kEmpresa = Empresa(kTipoInscricao, kInscricaoEmpresa);

inline constexpr auto kHeader = cnab400::HeaderSimples(kEmpresaHeader, kBancoSofisa);
inline constexpr auto kHeaderBancoDoTitulo = cnab400::HeaderSimples(kEmpresaHeader, kBancoDoTitulo);

// 63-107: the correspondent's number in 11, the nosso número in 13 and the fine.
inline constexpr Campo kNumerosMulta[] = {
    {63, 73, 11, calc("NOSSO_NUMERO_BCOCORRESPONDENTE", Correspondente), {C(11), U, CZ}},
    {74, 86, 13, calc("NOSSO_NUMERO", NossoNumero), {C(13), U, CZ}},
    {87, 89, 3, B},
    {90, 90, 1, calc("PORCENTAGEM_MULTA", cnab400::CodigoMulta)},
    {91, 103, 13, calc("PORCENTAGEM_MULTA_4C", TaxaMulta), {C(13), U, CZ}},
    {104, 105, 2, calc("PORCENTAGEM_MULTA", cnab400::IndicadorMulta)},
    {106, 107, 2, B},
};

// 108-400 of every member's detail.
inline constexpr Campo kDetalheFim[] = {
    {108, 108, 1, col("CARTEIRA_IMPRESSAO"), {C(1), CB}},
    {109, 139, 31, bloco(cnab400::kTituloDetalhe)},
    {140, 142, 3, col("CODIGO_BANCO"), {CZ}},
    {143, 147, 5, lit("00000")},
    {148, 149, 2, col("ESPECIE_BOLETO"), {C(2), CB}},
    {150, 150, 1, calc("ACEITE_COBRANCA", cnab400::AceiteAouN)},
    {151, 156, 6, col("DATA_EMISSAO"), {CZ}},
    {157, 158, 2, col("INSTRUCAO_1"), {C(2), CZ}},
    {159, 160, 2, col("INSTRUCAO_2"), {C(2), CZ}},
    {161, 218, 58, bloco(cnab400::kEncargosDetalhe)},
    {219, 234, 16, bloco(cnab400::kInscricaoPagador)},
    {235, 264, 30, col("RAZAO_SOCIAL_CLIENTE"), {C(30), U, CB, R}},
    {265, 274, 10, B},
    {275, 314, 40, col("ENDERECO_CLIENTE"), {C(40), U, CB, R, SA}},
    {315, 326, 12, col("BAIRRO_CLIENTE"), {C(12), U, CB, R, SA}},
    {327, 334, 8, col("CEP_CLIENTE"), {CZ}},
    {335, 349, 15, col("CIDADE_CLIENTE"), {C(15), U, CB, R, SA}},
    {350, 351, 2, col("UF_CLIENTE"), {C(2), U, CB, R}},
    {352, 381, 30, calc("SACADOR_AVALISTA", cnab400::SacadorQuandoImpresso), {C(30), U, CB, R, SA}},
    {382, 391, 10, B},
    {392, 393, 2, col("DIAS_PROTESTO"), {CZ}},
    {394, 394, 1, col("MOEDA"), {CZ}},
    {395, 400, 6, bloco(cnab400::kNumeroRegistro)},
};

constexpr std::array<Campo, 4> Detalhe(Bloco empresa, Bloco numeros) {
    return {{
        {1, 1, 1, lit("1")},
        {2, 62, 61, bloco(empresa)},
        {63, 107, 45, bloco(numeros)},
        {108, 400, 293, bloco(kDetalheFim)},
    }};
}
constexpr std::array<Campo, 2> Detalhe444(Bloco detalhe400) {
    return {{
        {1, 400, 400, bloco(detalhe400)},
        {401, 444, 44, col("CHAVE_ACESSO_NFE"), {CZ}},
    }};
}

// The records of one member and its descriptor: items 1 and 2 write the same file.
template <const auto& kHeaderCampos, const auto& kDetalheCampos>
struct Registros {
    static constexpr auto kDetalhe444Campos = Detalhe444(kDetalheCampos);
    static constexpr Registro header{"RegistroHeaderArquivo", 400, kHeaderCampos};
    static constexpr Registro detalhe{"RegistroDetalhe", 400, kDetalheCampos};
    static constexpr Registro detalhe444{"RegistroDetalhe", 444, kDetalhe444Campos};
};
template <class R>
constexpr Gerador Descritor(std::string_view procedimento, std::span<const Seguinte> seguintes = {}) {
    return {
        .procedimento = procedimento,
        .banco = "Sofisa",
        .itens = kItem400 | kItem444,
        .header = &R::header,
        .detalhe = &R::detalhe,
        .trailer = &cnab400::kTrailerNumerado,
        .detalhe_alternativo = &R::detalhe444,
        .usa_alternativo = Usa444,
        .seguintes = seguintes,
    };
}

}  // namespace korva::remessa::sofisa
