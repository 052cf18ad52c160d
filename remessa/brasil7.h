#pragma once
// LeiauteBrasil7Posicoes: Banco do Brasil's CNAB 400 for agreements
// (convênios) of 7 digits, written by the bank's own generators and by a fund
// that collects through it. The header is the same for all; the detail shape
// takes the pieces they write their own way. Before anything is written the
// agreement's length is checked; a registration title that asks for a protest
// period must carry one of the days its writer takes, or the file stops.
#include <array>
#include <cstdint>
#include <string_view>

#include "remessa/cnab400.h"
#include "remessa/gerador.h"
#include "remessa/registro.h"

namespace korva::remessa::brasil7 {

using namespace regras;

// --- decisions of the layout -------------------------------------------------

// The refusal of an agreement that is not 7 characters long, as read.
std::string RecusaConvenio(const Remessa& r);
// The row registers the title: CODIGO_INSTRUCAO_COBRANCA, zero-filled to 2, is "01".
bool InstrucaoDeRegistro(const Remessa& r);
// 89-91: "SD " for portfolios "31" and "51", else "AI ".
std::string PrefixoTitulo(const Remessa& r);
// 102-106: the product by collection type and portfolio.
std::string Produto(const Remessa& r);
// 157-158: the first instruction, from the protest days.
std::string PrimeiraInstrucao(const Remessa& r);
// 392-393 of a registration that asks for protest (INSTRUCAO_1 "06"): the
// days when `aceitos` takes them, else the message and the stop; every other
// row gets `sem_protesto`. The bank and the fund take different days but
// refuse with the same message.
using DiasAceitos = bool (*)(std::int64_t dias);
std::string DiasProtesto(const Remessa& r, DiasAceitos aceitos, const char* sem_protesto);
// The bank's generators: 0, 3 to 30, 35, 40 or 45 days; blanks otherwise.
std::string DiasProtestoOuBrancos(const Remessa& r);

// --- records -------------------------------------------------------------------

inline constexpr Campo kHeaderCampos[] = {
    {1, 26, 26, bloco(cnab400::kAberturaHeader)},
    {27, 30, 4, col("PREFIXO_AGENCIA"), {C(4), CZ}},
    {31, 31, 1, col("DIGITO_AGENCIA"), {C(1), U, CB}},
    {32, 39, 8, col("CONTA_CORRENTE"), {C(8), CZ}},
    {40, 40, 1, col("DIGITO_CONTA_CORRENTE"), {C(1), CB}},
    {41, 46, 6, Z},
    {47, 76, 30, col("NOME_EMPRESA"), {C(30), U, CB, R}},
    {77, 94, 18, lit("001BANCO DO BRASIL")},
    {95, 100, 6, col("DATA_REMESSA"), {CZ}},
    {101, 107, 7, col("NUMERO_REMESSA"), {CZ}},
    {108, 129, 22, B},
    {130, 136, 7, col("CODIGO_EMPRESA_BANCO"), {C(7), CZ}},
    {137, 394, 258, B},
    {395, 400, 6, lit("000001")},
};
inline constexpr Registro kHeader{"RegistroHeaderArquivo", 400, kHeaderCampos};

inline constexpr Campo kPrefixoTitulo[] = {
    {89, 91, 3, calc("CARTEIRA_IMPRESSAO", PrefixoTitulo)},
};
inline constexpr Campo kAgenciaCobradora[] = {
    {143, 147, 5, lit("00000")},
};
inline constexpr Campo kEndereco37[] = {
    {275, 311, 37, col("ENDERECO_CLIENTE"), {C(37), U, CB, R}},
    {312, 326, 15, B},
};

// The detail. tipo: 1; prefixo: 89-91; agencia_cobradora: 143-147;
// encargos: 161-218; endereco: 275-326; protesto: 392-393; sequencia: 395-400.
constexpr std::array<Campo, 38> Detalhe(std::string_view tipo, Bloco prefixo, Bloco agencia_cobradora, Bloco encargos,
                                        Bloco endereco, Bloco protesto, Bloco sequencia) {
    return {{
        {1, 1, 1, lit(tipo)},
        {2, 3, 2, col("TIPO_INSCRICAO_EMPRESA"), {C(2), CZ}},
        {4, 17, 14, col("INSCRICAO_EMPRESA"), {CZ}},
        {18, 21, 4, col("PREFIXO_AGENCIA"), {C(4), CZ}},
        {22, 22, 1, col("DIGITO_AGENCIA"), {C(1), U, CB}},
        {23, 30, 8, col("CONTA_CORRENTE"), {C(8), CZ}},
        {31, 31, 1, col("DIGITO_CONTA_CORRENTE"), {C(1), CB}},
        {32, 38, 7, col("CODIGO_EMPRESA_BANCO"), {C(7), CZ}},
        {39, 63, 25, col("SEU_NUMERO"), {C(25), U, CB}},
        {64, 80, 17, col("NOSSO_NUMERO"), {C(17), U, CZ}},
        {81, 82, 2, lit("00")},
        {83, 84, 2, lit("00")},
        {85, 88, 4, B},
        {89, 91, 3, bloco(prefixo)},
        {92, 94, 3, col("VARIACAO_CARTEIRA"), {C(3), CZ}},
        {95, 95, 1, lit("0")},
        {96, 101, 6, Z},
        {102, 106, 5, calc("TIPO_COBRANCA", Produto)},
        {107, 108, 2, col("CARTEIRA_IMPRESSAO"), {FN_}},
        {109, 139, 31, bloco(cnab400::kTituloDetalhe)},
        {140, 142, 3, lit("001")},
        {143, 147, 5, bloco(agencia_cobradora)},
        {148, 149, 2, lit("01")},
        {150, 150, 1, calc("ACEITE_COBRANCA", cnab400::AceiteInicialS)},
        {151, 156, 6, col("DATA_EMISSAO"), {CZ}},
        {157, 158, 2, calc("DIAS_PROTESTO", PrimeiraInstrucao)},
        {159, 160, 2, lit("00")},
        {161, 218, 58, bloco(encargos)},
        {219, 220, 2, col("TIPO_INSCRICAO_CLIENTE"), {CB}},
        {221, 234, 14, col("CPF_CNPJ_CLIENTE"), {CZ}},
        {235, 271, 37, col("RAZAO_SOCIAL_CLIENTE"), {C(37), U, CB, R}},
        {272, 274, 3, B},
        {275, 326, 52, bloco(endereco)},
        {327, 351, 25, bloco(cnab400::kCepCidadeUfPagador)},
        {352, 391, 40, col("OBSERVACAO"), {C(40), U, CB, R}},
        {392, 393, 2, bloco(protesto)},
        {394, 394, 1, B},
        {395, 400, 6, bloco(sequencia)},
    }};
}

}  // namespace korva::remessa::brasil7
