#pragma once
// LeiauteBradescoMX: Bradesco's CNAB 400 remittance (the header with "MX"),
// whose detail grows to 444 characters with the NF-e access key for accounts
// kept on the 444 layout (LAYOUT_REMESSA 2, row by row). The lenders and
// factoring houses that take this format differ in the bank literal and the
// company code of the header, in the company identification, the nosso número,
// the address and drawer pieces and the line numbering of the detail: the
// shapes below take those pieces, and the named forms of them live here once.
#include <array>

#include "remessa/cnab400.h"
#include "remessa/gerador.h"
#include "remessa/registro.h"

namespace korva::remessa::mx {

using namespace notacao;

// --- decisions of the layout -------------------------------------------------

// Step 4 of the generator: CARTEIRA_IMPRESSAO N 4, PREFIXO_AGENCIA N 5,
// CONTA_CORRENTE N 7 and DIGITO_CONTA_CORRENTE N 1 of the first row, joined;
// every detail carries it (a wallet that changes from row to row is not
// followed).
void IdentificacaoEmpresa(Remessa& r);
std::string Identificacao(const Remessa& r);
// The nosso número from NOSSO_NUMERO or NOSSO_NUMERO_BRADESCO, trimmed and
// upper; twelve "0" when that is ".", empty or "0".
std::string NossoNumero(const Remessa& r);
std::string NossoNumeroBradesco(const Remessa& r);
std::string FlagMulta(const Remessa& r);
std::string Multa(const Remessa& r);
std::string Boleto(const Remessa& r);
std::string Especie(const Remessa& r);
// The discount rule: rebates travel with the discount when the title is in
// discounted collection (TIPO_COBRANCA read as a number exactly 2) and the
// remittance carries more than rebate instructions for it
// (POSSUE_APENAS_INST_ABATIMENTO read as a number 0).
bool DescontoComAbatimento(const Remessa& r);
std::string Desconto(const Remessa& r);
std::string Abatimento(const Remessa& r);
// VALOR_DESCONTO plus VALOR_ABATIMENTO, both read as numbers, as the shortest
// decimal text of the sum.
std::string DescontoMaisAbatimento(const Remessa& r);
// The discount rule of the factoring houses on the format and of the fund on
// Banco do Brasil's 7-digit layout: as Desconto and Abatimento, but in the
// rule's second case too the columns are read as numbers and written as their
// shortest decimal text.
std::string DescontoLido(const Remessa& r);
std::string AbatimentoLido(const Remessa& r);
std::string RuaCidadeUfJuntos(const Remessa& r);
std::string InscricaoSacadorQuandoImpresso(const Remessa& r);
// The row takes the 444-character detail (LAYOUT_REMESSA read as an integer is 2).
bool Usa444(const Remessa& r);

// --- header ------------------------------------------------------------------

inline constexpr Campo kNomeEmpresa[] = {
    {47, 76, 30, col("NOME_EMPRESA"), {upper, folded, A(30)}},
};
inline constexpr Campo kDataRemessa[] = {
    {95, 100, 6, col("DATA_REMESSA"), {N(6)}},
};

// empresa: 27-46 (Bradesco: CODIGO_EMPRESA_BANCO N 20); banco: 77-94; the
// company's name (47-76) and the date (95-100) where a writer forms them otherwise.
constexpr std::array<Campo, 14> Header(Bloco empresa, Bloco banco, Bloco nome = kNomeEmpresa,
                                       Bloco data = kDataRemessa) {
    return {{
        {1, 1, 1, lit("0")},
        {2, 2, 1, lit("1")},
        {3, 9, 7, lit("REMESSA")},
        {10, 11, 2, lit("01")},
        {12, 26, 15, lit("COBRANCA"), {A(15)}},
        {27, 46, 20, bloco(empresa)},
        {47, 76, 30, bloco(nome)},
        {77, 94, 18, bloco(banco)},
        {95, 100, 6, bloco(data)},
        {101, 108, 8, brancos},
        {109, 110, 2, lit("MX")},
        {111, 117, 7, col("NUMERO_REMESSA"), {N(7)}},
        {118, 394, 277, brancos},
        {395, 400, 6, lit("000001")},
    }};
}
inline constexpr Campo kCodigoEmpresa[] = {
    {27, 46, 20, col("CODIGO_EMPRESA_BANCO"), {N(20)}},
};
inline constexpr Campo kBancoBradesco[] = {
    {77, 94, 18, lit("237BRADESCO"), {A(18)}},
};
// Bradesco's own header, which the factoring houses on the format take as it is.
inline constexpr auto kHeaderBradesco = Header(kCodigoEmpresa, kBancoBradesco);

// --- detail ------------------------------------------------------------------

// The company identification at 21-37.
inline constexpr Campo kIdentificacao[] = {
    {21, 37, 17, fixo("IDENTIFICACAO_EMPRESA", Identificacao), {N(17)}},
};
inline constexpr Campo kIdentificacaoZeros[] = {
    {21, 37, 17, zeros},
};

// The nosso número at 71-82.
inline constexpr Campo kNossoNumero[] = {
    {71, 82, 12, calc("NOSSO_NUMERO", NossoNumero), {A(12)}},
};
inline constexpr Campo kNossoNumeroBradesco[] = {
    {71, 82, 12, calc("NOSSO_NUMERO_BRADESCO", NossoNumeroBradesco), {A(12)}},
};

// The address piece at 275-326; every part upper, formatted, then folded.
inline constexpr Campo kRuaFormatada[] = {  // formatted street
    {275, 299, 25, col("ENDERECO_CLIENTE_FORMATADO"), {upper, A(25), folded}},
    {300, 312, 13, col("CIDADE_CLIENTE"), {upper, A(13), folded}},
    {313, 314, 2, col("UF_CLIENTE"), {upper, A(2), folded}},
    {315, 326, 12, brancos},
};
inline constexpr Campo kRua[] = {  // street
    {275, 314, 40, col("ENDERECO_CLIENTE"), {upper, A(40), folded}},
    {315, 326, 12, brancos},
};
inline constexpr Campo kRuaCidadeUf[] = {  // street, city and state
    {275, 299, 25, col("ENDERECO_CLIENTE"), {upper, A(25), folded}},
    {300, 312, 13, col("CIDADE_CLIENTE"), {upper, A(13), folded}},
    {313, 314, 2, col("UF_CLIENTE"), {upper, A(2), folded}},
    {315, 326, 12, brancos},
};
inline constexpr Campo kRuaCidadeUfJuntos[] = {  // joined street, city and state
    {275, 314, 40, calc("ENDERECO_CLIENTE", RuaCidadeUfJuntos), {upper, A(40), folded}},
    {315, 326, 12, brancos},
};
inline constexpr Campo kRuaCidadeUfLongos[] = {  // long street, city and state
    {275, 312, 38, col("ENDERECO_CLIENTE"), {first(38), upper, A(38), folded}},
    {313, 324, 12, col("CIDADE_CLIENTE"), {first(12), upper, A(12), folded}},
    {325, 326, 2, col("UF_CLIENTE"), {first(2), upper, A(2), folded}},
};

// The drawer piece at 335-394.
inline constexpr Campo kSacadorQuandoImpresso[] = {  // drawer name when printed
    {335, 394, 60, calc("SACADOR_AVALISTA", cnab400::SacadorQuandoImpresso), {upper, A(60), folded}},
};
inline constexpr Campo kSacadorDocumentoNome[] = {  // drawer document and name
    {335, 349, 15, col("CPF_CNPJ_AVALISTA"), {N(15)}},
    {350, 351, 2, brancos},
    {352, 394, 43, col("SACADOR_AVALISTA_PREENCHIDO"), {upper, A(43), folded}},
};
inline constexpr Campo kSacadorInscricaoNome[] = {  // drawer inscription and name when printed
    {335, 394, 60, calc("SACADOR_AVALISTA", InscricaoSacadorQuandoImpresso), {upper, A(60), folded}},
};

// The sequence at 395-400 of every record after the header.
inline constexpr Campo kSequenciaConsulta[] = {  // query sequence
    {395, 400, 6, col("SEQUENCIAL_LINHA"), {N(6)}},
};
inline constexpr Campo kSequenciaContador[] = {  // running line number
    {395, 400, 6, calc("SEQUENCIAL_LINHA", NumeroLinhaTexto), {N(6)}},
};

// 38-70; 63-65 "000", or a bank code where a writer puts one there.
constexpr std::array<Campo, 4> DetalheTitulo(std::string_view banco = "000") {
    return {{
        {38, 62, 25, col("SEU_NUMERO"), {upper, A(25)}},
        {63, 65, 3, lit(banco)},
        {66, 66, 1, calc("PORCENTAGEM_MULTA_CHAR", FlagMulta)},
        {67, 70, 4, calc("PORCENTAGEM_MULTA_CHAR", Multa), {N(4)}},
    }};
}
inline constexpr auto kDetalheTitulo = DetalheTitulo();

// 83-274, in the pieces that some writers change (95-108, the species).
inline constexpr Campo kCobrancaBoleto[] = {
    {83, 92, 10, zeros},
    {93, 93, 1, calc("IMPRIME_BOLETO", Boleto)},
    {94, 94, 1, lit("N")},
};
inline constexpr Campo kUsoBanco[] = {
    {95, 105, 11, brancos},
    {106, 106, 1, lit("2")},
    {107, 108, 2, brancos},
};
// 95-104 the first 10 characters of the invoice number (ten blanks without one).
inline constexpr Campo kUsoBancoNota[] = {
    {95, 104, 10, col("NOTA_SAIDA"), {first(10), B(10)}},
    {105, 105, 1, brancos},
    {106, 106, 1, lit("2")},
    {107, 108, 2, brancos},
};
inline constexpr Campo kValor[] = {
    {127, 139, 13, col("VALOR"), {N(13)}},
};
// 109-147, with the amount at 127-139 where a writer forms it otherwise.
constexpr std::array<Campo, 5> CobrancaTitulo(Bloco valor = kValor) {
    return {{
        {109, 110, 2, col("CODIGO_INSTRUCAO_COBRANCA"), {N(2)}},
        {111, 120, 10, col("NUMERO_TITULO"), {upper, A(10)}},
        {121, 126, 6, col("DATA_VENCIMENTO"), {N(6)}},
        {127, 139, 13, bloco(valor)},
        {140, 147, 8, zeros},
    }};
}
inline constexpr auto kCobrancaTitulo = CobrancaTitulo();
inline constexpr Campo kEspecie[] = {
    {148, 149, 2, calc("ESPECIE_BOLETO", Especie)},
};
inline constexpr Campo kAceite[] = {
    {150, 150, 1, calc("ACEITE_COBRANCA", cnab400::AceiteAouN)},
};
inline constexpr Campo kAceiteN[] = {
    {150, 150, 1, lit("N")},
};
inline constexpr Campo kEmissaoInstrucoesMora[] = {
    {151, 156, 6, col("DATA_EMISSAO"), {N(6)}},
    {157, 158, 2, col("INSTRUCAO_1"), {N(2)}},
    {159, 160, 2, col("INSTRUCAO_2"), {N(2)}},
    {161, 173, 13, col("VALOR_MORA_DIARIA"), {N(13)}},
};
// 174-218: the discount date, the discount and the rebate by the discount rule.
inline constexpr Campo kDescontos[] = {
    {174, 179, 6, col("DATA_DESCONTO"), {N(6)}},
    {180, 192, 13, calc("VALOR_DESCONTO", Desconto), {N(13)}},
    {193, 205, 13, zeros},
    {206, 218, 13, calc("VALOR_ABATIMENTO", Abatimento), {N(13)}},
};
inline constexpr Campo kPagador[] = {
    {219, 220, 2, col("TIPO_INSCRICAO_CLIENTE"), {N(2)}},
    {221, 234, 14, col("CPF_CNPJ_CLIENTE"), {N(14)}},
    {235, 274, 40, col("RAZAO_SOCIAL_CLIENTE"), {upper, A(40), folded}},
};
// 150-274, with the acceptance flag and the discount fields where a writer
// forms them otherwise.
constexpr std::array<Campo, 4> CobrancaEncargos(Bloco aceite = kAceite, Bloco descontos = kDescontos) {
    return {{
        {150, 150, 1, bloco(aceite)},
        {151, 173, 23, bloco(kEmissaoInstrucoesMora)},
        {174, 218, 45, bloco(descontos)},
        {219, 274, 56, bloco(kPagador)},
    }};
}
inline constexpr auto kCobrancaEncargos = CobrancaEncargos();

inline constexpr Campo kCepPagador[] = {
    {327, 334, 8, col("CEP_CLIENTE"), {N(8)}},
};

// The detail of 400 characters, from its variable pieces.
// A writer that forms 38-70, 95-108, the species, 109-147 or 150-274
// otherwise gives its own.
constexpr std::array<Campo, 14> Detalhe(Bloco identificacao, Bloco nosso_numero, Bloco endereco, Bloco sacador,
                                        Bloco sequencia, Bloco uso_banco = kUsoBanco, Bloco titulo = kDetalheTitulo,
                                        Bloco especie = kEspecie, Bloco cobranca = kCobrancaTitulo,
                                        Bloco encargos = kCobrancaEncargos) {
    return {{
        {1, 1, 1, lit("1")},
        {2, 20, 19, zeros},
        {21, 37, 17, bloco(identificacao)},
        {38, 70, 33, bloco(titulo)},
        {71, 82, 12, bloco(nosso_numero)},
        {83, 94, 12, bloco(kCobrancaBoleto)},
        {95, 108, 14, bloco(uso_banco)},
        {109, 147, 39, bloco(cobranca)},
        {148, 149, 2, bloco(especie)},
        {150, 274, 125, bloco(encargos)},
        {275, 326, 52, bloco(endereco)},
        {327, 334, 8, bloco(kCepPagador)},
        {335, 394, 60, bloco(sacador)},
        {395, 400, 6, bloco(sequencia)},
    }};
}

// The 444-character detail: the 400 one and the NF-e key, zero-filled on the
// left (an empty key gives 44 zeros).
constexpr std::array<Campo, 2> Detalhe444(Bloco detalhe400) {
    return {{
        {1, 400, 400, bloco(detalhe400)},
        {401, 444, 44, col("CHAVE_ACESSO_NFE"), {Z(44)}},
    }};
}

// 395-400 of a record of another type after a detail: its line number, Z 6.
inline constexpr Campo kNumeroRegistro[] = {
    {395, 400, 6, calc("SEQUENCIAL_LINHA", NumeroLinhaTexto), {Z(6)}},
};

// The record with the NF-e key follows the detail of a title with an invoice
// (NOTA_SAIDA not null) on the 400-character form; the 444 one ends in the key.
bool ComNotaFiscal400(const Remessa& r);

// --- the factoring houses on the format ------------------------------------------

// 174-218 by the discount rule with both amounts read as numbers.
inline constexpr Campo kDescontosLidos[] = {
    {174, 179, 6, col("DATA_DESCONTO"), {N(6)}},
    {180, 192, 13, calc("VALOR_DESCONTO", DescontoLido), {N(13)}},
    {193, 205, 13, zeros},
    {206, 218, 13, calc("VALOR_ABATIMENTO", AbatimentoLido), {N(13)}},
};
inline constexpr auto kEncargosLidos = CobrancaEncargos(kAceite, kDescontosLidos);

// The detail of the factoring houses that take Bradesco's as it is but for
// the discount fields and the drawer piece: the address as the street alone,
// the query's sequence.
constexpr std::array<Campo, 14> DetalheFactoring(Bloco sacador) {
    return Detalhe(kIdentificacao, kNossoNumero, kRua, sacador, kSequenciaConsulta, kUsoBanco, kDetalheTitulo,
                   kEspecie, kCobrancaTitulo, kEncargosLidos);
}

// --- trailer -----------------------------------------------------------------

inline constexpr Campo kTrailerConsulta[] = {
    {1, 1, 1, lit("9")},
    {2, 394, 393, brancos},
    {395, 400, 6, col("TOTAL_LINHAS"), {N(6)}},
};
inline constexpr Campo kTrailerContador[] = {
    {1, 1, 1, lit("9")},
    {2, 394, 393, brancos},
    {395, 400, 6, calc("TOTAL_LINHAS", NumeroLinhaTexto), {N(6)}},
};

// --- the drawer record -----------------------------------------------------------

// The writers with the drawer record type 7: before the header, the company
// identification, the wallet, agency and account identification
// (CARTEIRA_IMPRESSAO N 3, PREFIXO_AGENCIA N 5, CONTA_CORRENTE N 7,
// DIGITO_CONTA_CORRENTE N 1 of the first row), and the drawer's address looked
// up once: Q_BradescoRegistro7 closed, given the first row's CPF_CNPJ_AVALISTA
// as CNPJ and opened again (it stays open on that drawer).
void PreparaSacador(Remessa& r);
// The drawer's lookup alone: Q_BradescoRegistro7 closed, given the current
// row's CPF_CNPJ_AVALISTA as CNPJ and opened again.
void BuscaSacador(Remessa& r);
// The drawer's address was found (its pieces, trimmed, are not all empty).
bool ComSacador(const Remessa& r);
std::string CarteiraConta(const Remessa& r);
std::string EnderecoSacador(const Remessa& r);
std::string CepSacador(const Remessa& r);
std::string CidadeSacador(const Remessa& r);
std::string UfSacador(const Remessa& r);

// The drawer's nosso número at 383-394, as its detail writes it at 71-82.
inline constexpr Campo kNossoNumeroSacador[] = {
    {383, 394, 12, calc("NOSSO_NUMERO", NossoNumero), {A(12)}},
};

// RegistroSacadorAvalista (type 7): the drawer's address as the query gives it
// (street, number and district in 45, the postal code in 8, the city in 20,
// the state in 2), each piece held to its size so that a postal code or a
// state of another length cannot move the fields after it; then the wallet,
// agency and account, the title's nosso número and the record's line number.
constexpr std::array<Campo, 9> RegistroSacadorAvalista(Bloco nosso_numero) {
    return {{
        {1, 1, 1, lit("7")},
        {2, 46, 45, calc("endereco", EnderecoSacador), {first(45), B(45)}},
        {47, 54, 8, calc("cep", CepSacador), {first(8), B(8)}},
        {55, 74, 20, calc("cidade", CidadeSacador), {first(20), B(20)}},
        {75, 76, 2, calc("uf", UfSacador), {first(2), B(2)}},
        {77, 366, 290, brancos},
        {367, 382, 16, fixo("CARTEIRA_CONTA", CarteiraConta), {N(16)}},
        {383, 394, 12, bloco(nosso_numero)},
        {395, 400, 6, calc("SEQUENCIAL_LINHA", NumeroLinhaTexto), {N(6)}},
    }};
}

// The drawer record of the writers that take the nosso número as Bradesco's
// detail writes it (A 12), and the record group it makes.
inline constexpr auto kSacadorCampos = RegistroSacadorAvalista(kNossoNumeroSacador);
inline constexpr Registro kRegistroSacador{"RegistroSacadorAvalista", 400, kSacadorCampos};
inline constexpr Seguinte kComSacador[] = {{&kRegistroSacador, ComSacador}};

// --- a writer of the layout ----------------------------------------------------

// The records of one writer, from its header, 400-character detail and trailer
// fields; its 444-character detail is the 400 one with the key.
template <const auto& kHeaderCampos, const auto& kDetalheCampos, const auto& kTrailerCampos>
struct Registros {
    static constexpr auto kDetalhe444Campos = Detalhe444(kDetalheCampos);
    static constexpr Registro header{"RegistroHeaderArquivo", 400, kHeaderCampos};
    static constexpr Registro detalhe{"RegistroDetalhe", 400, kDetalheCampos};
    static constexpr Registro detalhe444{"RegistroDetalhe", 444, kDetalhe444Campos};
    static constexpr Registro trailer{"RegistroTrailerArquivo", 400, kTrailerCampos};
};

// Its descriptor: items 1 ("CNAB 400") and 2 ("CNAB 444") write the same file,
// the 444 detail chosen row by row.
template <class R>
constexpr Gerador Descritor(std::string_view procedimento, std::string_view banco,
                            void (*prepara)(Remessa&) = nullptr, std::span<const Seguinte> seguintes = {}) {
    return {
        .procedimento = procedimento,
        .banco = banco,
        .itens = kItem400 | kItem444,
        .header = &R::header,
        .detalhe = &R::detalhe,
        .trailer = &R::trailer,
        .prepara = prepara,
        .detalhe_alternativo = &R::detalhe444,
        .usa_alternativo = Usa444,
        .seguintes = seguintes,
    };
}

// A writer that takes item 1 ("CNAB 400") only: item 2 is refused like item 3,
// and every detail has 400 characters whatever LAYOUT_REMESSA says.
// recusa_cnab240 and recusa_outros: the refusal texts of a writer that words
// them otherwise than MensagemRecusa.
template <class R>
constexpr Gerador Descritor400(std::string_view procedimento, std::string_view banco,
                               void (*prepara)(Remessa&) = nullptr, std::string_view recusa_cnab240 = {},
                               std::string_view recusa_outros = {}) {
    return {
        .procedimento = procedimento,
        .banco = banco,
        .itens = kItem400,
        .header = &R::header,
        .detalhe = &R::detalhe,
        .trailer = &R::trailer,
        .prepara = prepara,
        .recusa_cnab240 = recusa_cnab240,
        .recusa_outros = recusa_outros,
    };
}

// A writer with the drawer record type 7 after every detail, numbering its own lines.
template <class R>
constexpr Gerador DescritorSacador(std::string_view procedimento, std::string_view banco,
                                   std::span<const Seguinte> seguintes = kComSacador) {
    return Descritor<R>(procedimento, banco, PreparaSacador, seguintes);
}

}  // namespace korva::remessa::mx
