#pragma once
// Blocks that many banks' own CNAB 400 layouts share, in the CNAB tables'
// rule codes: the header shapes (the plain header and LeiauteDensidade400),
// the detail pieces that stand at the same positions with the same rules, the
// payer and the trailer.
#include <array>
#include <span>
#include <string_view>

#include "remessa/gerador.h"
#include "remessa/registro.h"

namespace korva::remessa::cnab400 {

using namespace regras;

// --- header ----------------------------------------------------------------

// 1-26 of a header whose service code is "01".
inline constexpr Campo kAberturaHeader[] = {
    {1, 1, 1, lit("0")},
    {2, 2, 1, lit("1")},
    {3, 9, 7, lit("REMESSA")},
    {10, 11, 2, lit("01")},
    {12, 26, 15, lit("COBRANCA"), {CB}},
};

// The plain header: 27-46 the company area and 77-94 the bank area of the
// generator; the remittance date at 95-100 and blanks to 394.
constexpr std::array<Campo, 7> HeaderSimples(Bloco empresa, Bloco banco) {
    return {{
        {1, 26, 26, bloco(kAberturaHeader)},
        {27, 46, 20, bloco(empresa)},
        {47, 76, 30, col("NOME_EMPRESA"), {C(30), U, CB, R}},
        {77, 94, 18, bloco(banco)},
        {95, 100, 6, col("DATA_REMESSA"), {CZ}},
        {101, 394, 294, brancos},
        {395, 400, 6, lit("000001")},
    }};
}

// LeiauteDensidade400: the header that carries the recording density "01600"
// and "BPI" at 101-108. The generator fills the company area (27-46), the bank
// area (77-94) and the filler area (109-394), and gives its service code
// (10-11) where it is not "01".
constexpr std::array<Campo, 13> LeiauteDensidade400(Bloco empresa, Bloco banco, Bloco filler,
                                                    std::string_view servico = "01") {
    return {{
        {1, 1, 1, lit("0")},
        {2, 2, 1, lit("1")},
        {3, 9, 7, lit("REMESSA")},
        {10, 11, 2, lit(servico)},
        {12, 26, 15, lit("COBRANCA"), {CB}},
        {27, 46, 20, bloco(empresa)},
        {47, 76, 30, col("NOME_EMPRESA"), {C(30), U, CB, R}},
        {77, 94, 18, bloco(banco)},
        {95, 100, 6, col("DATA_REMESSA"), {CZ}},
        {101, 105, 5, lit("01600")},
        {106, 108, 3, lit("BPI")},
        {109, 394, 286, bloco(filler)},
        {395, 400, 6, lit("000001")},
    }};
}

// --- detail ----------------------------------------------------------------

// 2-17: the company's inscription.
inline constexpr Campo kEmpresaDetalhe[] = {
    {2, 3, 2, col("TIPO_INSCRICAO_EMPRESA"), {CZ}},
    {4, 17, 14, col("INSCRICAO_EMPRESA"), {CB}},
};

// The same with the inscription zero-filled.
inline constexpr Campo kEmpresaDetalheZeros[] = {
    {2, 3, 2, col("TIPO_INSCRICAO_EMPRESA"), {CZ}},
    {4, 17, 14, col("INSCRICAO_EMPRESA"), {CZ}},
};

// 109-139: instruction, title number, due date and amount.
inline constexpr Campo kTituloDetalhe[] = {
    {109, 110, 2, col("CODIGO_INSTRUCAO_COBRANCA"), {CZ}},
    {111, 120, 10, col("NUMERO_TITULO"), {C(10), U, CB}},
    {121, 126, 6, col("DATA_VENCIMENTO"), {CZ}},
    {127, 139, 13, col("VALOR"), {CZ}},
};

// 161-218: daily interest, discount, IOF (zeros) and rebate.
inline constexpr Campo kEncargosDetalhe[] = {
    {161, 173, 13, col("VALOR_MORA_DIARIA"), {CZ}},
    {174, 179, 6, col("DATA_DESCONTO"), {CZ}},
    {180, 192, 13, col("VALOR_DESCONTO"), {CZ}},
    {193, 205, 13, zeros},
    {206, 218, 13, col("VALOR_ABATIMENTO"), {CZ}},
};

// The payer, 219-351, in its pieces and whole.
inline constexpr Campo kInscricaoPagador[] = {
    {219, 220, 2, col("TIPO_INSCRICAO_CLIENTE"), {CZ}},
    {221, 234, 14, col("CPF_CNPJ_CLIENTE"), {CZ}},
};
inline constexpr Campo kNomePagador40[] = {
    {235, 274, 40, col("RAZAO_SOCIAL_CLIENTE"), {C(40), U, CB, R}},
};
inline constexpr Campo kEnderecoPagador40[] = {
    {275, 314, 40, col("ENDERECO_CLIENTE"), {C(40), U, CB, R}},
};
inline constexpr Campo kBairroPagador[] = {
    {315, 326, 12, col("BAIRRO_CLIENTE"), {C(12), U, CB, R}},
};
inline constexpr Campo kCepCidadeUfPagador[] = {
    {327, 334, 8, col("CEP_CLIENTE"), {CZ}},
    {335, 349, 15, col("CIDADE_CLIENTE"), {C(15), U, CB, R}},
    {350, 351, 2, col("UF_CLIENTE"), {C(2), U, CB, R}},
};
inline constexpr Campo kPagador[] = {
    {219, 234, 16, bloco(kInscricaoPagador)},
    {235, 274, 40, bloco(kNomePagador40)},
    {275, 314, 40, bloco(kEnderecoPagador40)},
    {315, 326, 12, bloco(kBairroPagador)},
    {327, 351, 25, bloco(kCepCidadeUfPagador)},
};
// The same with a 30-character name and 265-274 blank.
inline constexpr Campo kPagadorNome30[] = {
    {219, 234, 16, bloco(kInscricaoPagador)},
    {235, 264, 30, col("RAZAO_SOCIAL_CLIENTE"), {C(30), U, CB, R}},
    {265, 274, 10, B},
    {275, 314, 40, bloco(kEnderecoPagador40)},
    {315, 326, 12, bloco(kBairroPagador)},
    {327, 351, 25, bloco(kCepCidadeUfPagador)},
};

// 395-400 of a detail: the row's line number as the host numbers it.
inline constexpr Campo kSequencialLinha[] = {
    {395, 400, 6, col("SEQUENCIAL_LINHA"), {CZ}},
};

// 395-400 of a record of a layout that keeps its own line counter: the
// record's number in the file.
inline constexpr Campo kNumeroRegistro[] = {
    {395, 400, 6, calc("SEQUENCIAL_LINHA", NumeroLinhaTexto), {CZ}},
};

// --- the invoice record -------------------------------------------------------

// RegistroNotaFiscal (type 4), written after the detail of a title whose
// invoice is known (NOTA_SAIDA not null): three invoice slots of 80
// characters (number, value, issue date, NF-e access key), the title's
// invoice in the first and the other two empty. Written even when the key is
// blank.
inline constexpr Campo kNotaFiscalCampos[] = {
    {1, 1, 1, lit("4")},
    {2, 16, 15, col("NOTA_SAIDA"), {C(15), CB}},
    {17, 29, 13, col("VALOR_TOTAL_NOTA_FORMATADO"), {CZ}},
    {30, 37, 8, col("DATA_EMISSAO_NOTA"), {C(8), CB}},
    {38, 81, 44, col("CHAVE_ACESSO_NFE"), {CB}},
    {82, 96, 15, brancos},
    {97, 109, 13, lit("0000000000000")},
    {110, 117, 8, brancos},
    {118, 161, 44, brancos},
    {162, 176, 15, brancos},
    {177, 189, 13, lit("0000000000000")},
    {190, 197, 8, brancos},
    {198, 241, 44, brancos},
    {242, 394, 153, brancos},
    {395, 400, 6, bloco(kNumeroRegistro)},
};
inline constexpr Registro kNotaFiscal{"RegistroNotaFiscal", 400, kNotaFiscalCampos};

// The title has an invoice: NOTA_SAIDA is not null (an empty number still is one).
bool ComNotaFiscal(const Remessa& r);

// The same record with its empty slots zero-filled past their number (15
// blanks and 65 zeros each), as some banks ask for it.
inline constexpr Campo kNotaFiscalZerosCampos[] = {
    {1, 81, 81, bloco(Bloco(kNotaFiscalCampos).first(5))},
    {82, 96, 15, brancos},
    {97, 161, 65, zeros},
    {162, 176, 15, brancos},
    {177, 241, 65, zeros},
    {242, 394, 153, brancos},
    {395, 400, 6, bloco(kNumeroRegistro)},
};
inline constexpr Registro kNotaFiscalZeros{"RegistroNotaFiscal", 400, kNotaFiscalZerosCampos};

// --- the drawer record ---------------------------------------------------------

// RegistroSacadorAvalista (type 5) of the layouts that name the company itself
// as the drawer after the detail: its inscription and its address.
inline constexpr Campo kSacadorAvalistaCampos[] = {
    {1, 1, 1, lit("5")},
    {2, 121, 120, brancos},
    {122, 123, 2, col("TIPO_INSCRICAO_EMPRESA"), {C(2), CZ}},
    {124, 137, 14, col("INSCRICAO_EMPRESA"), {C(14), CZ}},
    {138, 177, 40, col("LOGRADOURO_SACADOR"), {C(40), U, CB, R}},
    {178, 189, 12, col("BAIRRO_SACADOR"), {C(12), U, CB, R}},
    {190, 197, 8, col("CEP_SACADOR"), {C(8), R, CZ}},
    {198, 212, 15, col("CIDADE_SACADOR"), {C(15), U, CB, R}},
    {213, 214, 2, col("ESTADO_SACADOR"), {C(2), U, CB, R}},
    {215, 394, 180, brancos},
    {395, 400, 6, bloco(kNumeroRegistro)},
};
inline constexpr Registro kSacadorAvalista{"RegistroSacadorAvalista", 400, kSacadorAvalistaCampos};

// --- trailer ---------------------------------------------------------------

// "9", 393 blanks and the first row's TOTAL_LINHAS.
inline constexpr Campo kTrailerCampos[] = {
    {1, 1, 1, lit("9")},
    {2, 394, 393, brancos},
    {395, 400, 6, col("TOTAL_LINHAS"), {CZ}},
};
inline constexpr Registro kTrailer{"RegistroTrailerArquivo", 400, kTrailerCampos};

// The trailer of a layout that keeps its own line counter: "9", blanks and
// its own number, which is the number of lines of the file.
inline constexpr Campo kTrailerNumeradoCampos[] = {
    {1, 1, 1, lit("9")},
    {2, 394, 393, brancos},
    {395, 400, 6, bloco(kNumeroRegistro)},
};
inline constexpr Registro kTrailerNumerado{"RegistroTrailerArquivo", 400, kTrailerNumeradoCampos};

// --- the descriptor ---------------------------------------------------------

// A generator of item 1 only: its header, detail and trailer, the records
// after each detail in the order given; recusa_cnab240 and recusa_outros are
// the whole refusal texts of a unit whose messages MensagemRecusa does not
// word. The families of table-driven layouts build theirs with it.
constexpr Gerador Descritor400(std::string_view procedimento, std::string_view banco, const Registro& header,
                               const Registro& detalhe, const Registro& trailer = kTrailer,
                               std::span<const Seguinte> seguintes = {}, std::string_view recusa_cnab240 = {},
                               std::string_view recusa_outros = {}) {
    return {
        .procedimento = procedimento,
        .banco = banco,
        .itens = kItem400,
        .header = &header,
        .detalhe = &detalhe,
        .trailer = &trailer,
        .seguintes = seguintes,
        .recusa_cnab240 = recusa_cnab240,
        .recusa_outros = recusa_outros,
    };
}

// --- decisions several layouts share ----------------------------------------

// The drawer's name when the account prints the drawer (IMPRIME_SACADOR_AVALISTA
// read as an integer exactly 1), else "": the field's rules pad that to blanks.
std::string SacadorQuandoImpresso(const Remessa& r);
// The account prints the drawer: IMPRIME_SACADOR_AVALISTA read as an integer is 1.
bool SacadorImpresso(const Remessa& r);
// Company mode: the account sends the company's own inscription and name
// (TIPO_CNPJ_REMESSA exactly "E") instead of the agency's and the bank's.
bool ModoEmpresa(const Remessa& r);
// The title has a fine: PORCENTAGEM_MULTA read as a number is above 0.
bool ComMulta(const Remessa& r);

// A condition as a choice's selector: block 0 when it holds, block 1 otherwise.
template <bool (*condicao)(const Remessa&)>
std::size_t Quando(const Remessa& r) {
    return condicao(r) ? 0 : 1;
}

// 47-76 of a header by company mode: the company's name, else the bank's.
inline constexpr Campo kNomeEmpresaHeader[] = {
    {47, 76, 30, col("NOME_EMPRESA"), {C(30), U, CB, R}},
};
inline constexpr Campo kNomeBancoHeader[] = {
    {47, 76, 30, col("NOME_BANCO"), {C(30), U, CB, R}},
};
inline constexpr Bloco kNomesHeader[] = {kNomeEmpresaHeader, kNomeBancoHeader};
inline constexpr Campo kNomePorModo[] = {
    {47, 76, 30, escolha("TIPO_CNPJ_REMESSA", Quando<ModoEmpresa>, kNomesHeader)},
};

// 4-17 of a detail by company mode: the company's inscription, else the agency's.
inline constexpr Campo kInscricaoEmpresa[] = {
    {4, 17, 14, col("INSCRICAO_EMPRESA"), {C(14), CZ}},
};
inline constexpr Campo kInscricaoAgencia[] = {
    {4, 17, 14, col("INSCRICAO_AGENCIA"), {C(14), CZ}},
};
inline constexpr Bloco kInscricoes[] = {kInscricaoEmpresa, kInscricaoAgencia};
inline constexpr Campo kInscricaoPorModo[] = {
    {4, 17, 14, escolha("TIPO_CNPJ_REMESSA", Quando<ModoEmpresa>, kInscricoes)},
};
// The acceptance flag: "A" when ACEITE_COBRANCA is exactly "S" (case matters,
// no trim), else "N" or, for the banks that write it so, "B".
std::string AceiteAouN(const Remessa& r);
std::string AceiteAouB(const Remessa& r);
// The fine of the details that follow Fibra's: PORCENTAGEM_MULTA read as a
// number greater than 0 gives the code "2" and the flag "01", else "0" and "00".
std::string CodigoMulta(const Remessa& r);
std::string IndicadorMulta(const Remessa& r);

// --- detail pieces of the layouts that follow Fibra's (Fibra, Pine) ---------------

// 90-105: the fine code, the percentage with four decimals (written in both
// cases) and the flag.
inline constexpr Campo kMultaDetalhe[] = {
    {90, 90, 1, calc("PORCENTAGEM_MULTA", CodigoMulta)},
    {91, 103, 13, col("PORCENTAGEM_MULTA_4C"), {CZ}},
    {104, 105, 2, calc("PORCENTAGEM_MULTA", IndicadorMulta)},
};

// 219-394: the payer with a 30-character name, the drawer when printed, the
// protest days and "0".
inline constexpr Campo kPagadorSacador[] = {
    {219, 234, 16, bloco(kInscricaoPagador)},
    {235, 264, 30, col("RAZAO_SOCIAL_CLIENTE"), {C(30), U, CB, R}},
    {265, 274, 10, B},
    {275, 314, 40, bloco(kEnderecoPagador40)},
    {315, 326, 12, bloco(kBairroPagador)},
    {327, 351, 25, bloco(kCepCidadeUfPagador)},
    {352, 381, 30, calc("SACADOR_AVALISTA", SacadorQuandoImpresso), {C(30), U, CB, R}},
    {382, 391, 10, B},
    {392, 393, 2, col("DIAS_PROTESTO"), {CZ}},
    {394, 394, 1, lit("0")},
};
// 161-394: charges, then the payer and drawer above.
inline constexpr Campo kEncargosPagadorSacador[] = {
    {161, 218, 58, bloco(kEncargosDetalhe)},
    {219, 394, 176, bloco(kPagadorSacador)},
};
// "A" when the first character of ACEITE_COBRANCA, upper-cased, is "S" ("s",
// "Sim"), else "N".
std::string AceiteInicialS(const Remessa& r);

// A number through a picture of zeros ("0000", "000000"): rounded to a whole
// number, at least `digitos` digits. A value that needs more digits (or is
// negative) comes out longer, and the field it fills refuses it.
std::string MascaraZeros(double valor, int digitos);

}  // namespace korva::remessa::cnab400
