#pragma once
// LeiauteCNAB240: FEBRABAN's CNAB 240 remittance. A file header, one lot
// ("0001") of a lot header, segments P, Q and R a title and a lot trailer, and
// a file trailer; every record 240 characters. The record shapes take the
// pieces that the generators on this format write their own way (the bank of
// each row or a fixed one, the company's inscription and name, the agreement
// and agency fields, the title identification, a few dates and the counts);
// the pieces they share are declared here once.
//
// The counters come from the generator's line counter: the file header is
// line 1, the lot header line 2, so a segment's number in the lot, the lot's
// record count and the file's are the record's own line number less 2, less 1
// and as it stands.
#include <array>
#include <cstdint>
#include <string_view>

#include "remessa/cnab400.h"
#include "remessa/gerador.h"
#include "remessa/registro.h"

namespace korva::remessa::cnab240 {

using namespace regras;

constexpr std::uint16_t Pos(int p) { return static_cast<std::uint16_t>(p); }

// --- decisions of the layout -------------------------------------------------

std::string SequenciaLote(const Remessa& r);     // the segment's number in the lot
std::string RegistrosLote(const Remessa& r);     // the lot trailer: lot header, segments, lot trailer
std::string SegmentosLote(const Remessa& r);     // the lot trailer: the detail segments only
std::string RegistrosArquivo(const Remessa& r);  // the file trailer: every record of the file

// The second character of a two-digit kind ("01" gives "1"); "" when shorter.
std::string TipoInscricaoEmpresa(const Remessa& r);
std::string TipoInscricaoCliente(const Remessa& r);
std::string TipoInscricaoSacadorAvalista(const Remessa& r);  // TIPO_INSCRICAO_SAC_AVAL_240

std::string Emissao(const Remessa& r);         // "1" when the bank prints the slip, else "2"
std::string CodigoJuros(const Remessa& r);     // "2" with daily interest, else "0"
std::string CodigoDesconto(const Remessa& r);  // "1" with a discount, else "0"
std::string CodigoProtesto(const Remessa& r);  // "2" with protest days, else "3"
std::string DiasProtesto(const Remessa& r);    // the days when above 0, else "00"
std::string CodigoMulta(const Remessa& r);     // "2" with a fine, else "0"
std::string Modalidade756(const Remessa& r);   // "03" for pledged collection, else "01"

// 1 when the account names the drawer on the slip (IMPRIME_SACADOR_AVALISTA 1).
std::size_t SacadorImpresso(const Remessa& r);

// --- pieces ------------------------------------------------------------------

inline constexpr Campo kBancoDaLinha[] = {
    {1, 3, 3, col("CODIGO_BANCO_REMESSA"), {C(3), CZ}},
};

inline constexpr Campo kInscricaoEmpresaArquivo[] = {
    {18, 18, 1, calc("TIPO_INSCRICAO_EMPRESA", TipoInscricaoEmpresa), {CZ}},
    {19, 32, 14, col("INSCRICAO_EMPRESA"), {CZ}},
};
inline constexpr Campo kInscricaoEmpresaLote[] = {
    {18, 18, 1, calc("TIPO_INSCRICAO_EMPRESA", TipoInscricaoEmpresa), {CZ}},
    {19, 33, 15, col("INSCRICAO_EMPRESA"), {CZ}},
};
inline constexpr Campo kNomeEmpresaArquivo[] = {
    {73, 102, 30, col("NOME_EMPRESA"), {C(30), U, CB, R}},
};
inline constexpr Campo kNomeEmpresaLote[] = {
    {74, 103, 30, col("NOME_EMPRESA"), {C(30), U, CB, R}},
};

// The agreement field (20): the company's identification at the bank.
constexpr std::array<Campo, 1> Convenio(int inicio) {
    return {{{Pos(inicio), Pos(inicio + 19), 20, col("IDENTIFICACAO_EMPRESA_COBRANCA"), {CB}}}};
}
constexpr std::array<Campo, 1> Brancos(int inicio, int tamanho) {
    return {{{Pos(inicio), Pos(inicio + tamanho - 1), Pos(tamanho), B}}};
}

// The agency-and-account block (20): agency, its digit, account, its digit
// and the final character ("0" in the file header, a blank elsewhere).
constexpr std::array<Campo, 5> AgenciaConta(int inicio, Conteudo final) {
    return {{
        {Pos(inicio), Pos(inicio + 4), 5, col("PREFIXO_AGENCIA"), {C(5), CZ}},
        {Pos(inicio + 5), Pos(inicio + 5), 1, col("DIGITO_AGENCIA"), {C(1), U, CB}},
        {Pos(inicio + 6), Pos(inicio + 17), 12, col("CONTA_CORRENTE"), {C(12), CZ}},
        {Pos(inicio + 18), Pos(inicio + 18), 1, col("DIGITO_CONTA_CORRENTE"), {C(1), CB}},
        {Pos(inicio + 19), Pos(inicio + 19), 1, final},
    }};
}

inline constexpr Campo kNomeBancoArquivo[] = {
    {103, 132, 30, col("NOME_BANCO_REMESSA"), {C(30), U, CB, R}},
};
inline constexpr Campo kVersaoArquivo[] = {
    {164, 166, 3, col("VERSAO_LEIAUTE_ARQUIVO"), {CZ}},
    {167, 171, 5, col("DENSIDADE_GRAVACAO"), {CZ}},
};
inline constexpr Campo kVersaoLote[] = {
    {14, 16, 3, col("VERSAO_LEIAUTE_LOTE"), {CZ}},
};

// Segment P: the title identification of bank 756 (38-57).
inline constexpr Campo kTitulo756[] = {
    {38, 47, 10, col("NOSSO_NUMERO"), {C(10), U, CZ}},
    {48, 49, 2, lit("01")},
    {50, 51, 2, calc("TIPO_COBRANCA", Modalidade756)},
    {52, 52, 1, lit("4")},
    {53, 57, 5, B},
};
// The portfolio's first character, trimmed, "0" when blank.
inline constexpr Campo kCarteira[] = {
    {58, 58, 1, col("CARTEIRA_IMPRESSAO"), {C(1), FN}},
};
// 78-117: due date, amount, agency (zeros), species, acceptance, issue date.
inline constexpr Campo kVencimentoEmissao[] = {
    {78, 85, 8, col("DATA_VENCIMENTO_240"), {CZ}},
    {86, 100, 15, col("VALOR"), {CZ}},
    {101, 105, 5, lit("00000")},
    {106, 106, 1, B},
    {107, 108, 2, lit("02")},
    {109, 109, 1, calc("ACEITE_COBRANCA", cnab400::AceiteInicialS)},
    {110, 117, 8, col("DATA_EMISSAO_240"), {CZ}},
};
inline constexpr Campo kDataJurosVencimento[] = {
    {119, 126, 8, col("DATA_VENCIMENTO_240"), {CZ}},
};
// 143-220: discount, IOF (zeros), rebate and the company's own number.
inline constexpr Campo kDescontoSeuNumero[] = {
    {143, 150, 8, col("DATA_DESCONTO_240"), {CZ}},
    {151, 165, 15, col("VALOR_DESCONTO"), {CZ}},
    {166, 180, 15, Z},
    {181, 195, 15, col("VALOR_ABATIMENTO"), {CZ}},
    {196, 220, 25, col("SEU_NUMERO"), {C(25), U, CB}},
};
inline constexpr Campo kDiasProtesto[] = {
    {222, 223, 2, calc("DIAS_PROTESTO", DiasProtesto), {CZ}},
};
inline constexpr Campo kFinalP[] = {
    {224, 224, 1, lit("0")},
    {225, 227, 3, B},
    {228, 229, 2, col("MOEDA"), {CZ}},
    {230, 239, 10, lit("0000000000")},
    {240, 240, 1, B},
};

// Segment Q: the payer's name in 40 (34-73) and the drawer (154-209).
inline constexpr Campo kNomePagador40[] = {
    {34, 73, 40, col("RAZAO_SOCIAL_CLIENTE"), {C(40), U, CB, R}},
};
inline constexpr Campo kSemSacador[] = {
    {154, 209, 56, B},
};
inline constexpr Campo kSacadorAvalista[] = {
    {154, 154, 1, calc("TIPO_INSCRICAO_SAC_AVAL_240", TipoInscricaoSacadorAvalista), {CZ}},
    {155, 169, 15, col("CPF_CNPJ_AVALISTA"), {CZ}},
    {170, 209, 40, col("SACADOR_AVALISTA"), {U, FA, R}},
};
inline constexpr Bloco kSacador[] = {kSemSacador, kSacadorAvalista};
// The correspondent bank (210-240) around its number for the title (213-232).
constexpr std::array<Campo, 3> Correspondente(Bloco nosso_numero) {
    return {{
        {210, 212, 3, col("BANCO_CORRESPONDENTE"), {CZ}},
        {213, 232, 20, bloco(nosso_numero)},
        {233, 240, 8, B},
    }};
}
inline constexpr Campo kNossoNumeroCorrespondente[] = {
    {213, 232, 20, col("NOSSO_NUMERO_BCOCORRESPONDENTE"), {C(20), U, CZ}},
};

// Segment R: the fine's date.
inline constexpr Campo kDataMultaVencimento[] = {
    {67, 74, 8, col("DATA_VENCIMENTO_240"), {CZ}},
};

// Lot trailer: the totals of simple and linked collection (24-69) and of
// pledged and discounted collection (70-115), as the host counts them.
inline constexpr Campo kTotaisSimplesVinculada[] = {
    {24, 29, 6, col("QTDE_COBRANCA_SIMPLES"), {CZ}},
    {30, 46, 17, col("VALOR_COBRANCA_SIMPLES"), {CZ}},
    {47, 52, 6, col("QTDE_COBRANCA_VINCULADA"), {CZ}},
    {53, 69, 17, col("VALOR_COBRANCA_VINCULADA"), {CZ}},
};
inline constexpr Campo kTotaisCaucionadaDescontada[] = {
    {70, 75, 6, col("QTDE_COBRANCA_CAUCIONADA"), {CZ}},
    {76, 92, 17, col("VALOR_COBRANCA_CAUCIONADA"), {CZ}},
    {93, 98, 6, col("QTDE_COBRANCA_DESCONTADA"), {CZ}},
    {99, 115, 17, col("VALOR_COBRANCA_DESCONTADA"), {CZ}},
};
inline constexpr Campo kTotais[] = {
    {24, 69, 46, bloco(kTotaisSimplesVinculada)},
    {70, 115, 46, bloco(kTotaisCaucionadaDescontada)},
    {116, 123, 8, B},
    {124, 240, 117, B},
};
inline constexpr Campo kRegistrosLote[] = {
    {18, 23, 6, calc("QUANTIDADE_REGISTROS_LOTE", RegistrosLote), {CZ}},
};

// --- records -------------------------------------------------------------------

// File header. banco: 1-3; inscricao: 18-32; convenio: 33-52; agencia: 53-72;
// nome: 73-102; nome_banco: 103-132; versao: 164-171; final: 172-240.
constexpr std::array<Campo, 15> HeaderArquivo(Bloco banco, Bloco inscricao, Bloco convenio, Bloco agencia, Bloco nome,
                                              Bloco nome_banco, Bloco versao, Bloco final) {
    return {{
        {1, 3, 3, bloco(banco)},
        {4, 7, 4, lit("0000")},
        {8, 8, 1, lit("0")},
        {9, 17, 9, B},
        {18, 32, 15, bloco(inscricao)},
        {33, 52, 20, bloco(convenio)},
        {53, 72, 20, bloco(agencia)},
        {73, 102, 30, bloco(nome)},
        {103, 132, 30, bloco(nome_banco)},
        {133, 142, 10, B},
        {143, 143, 1, lit("1")},
        {144, 157, 14, col("DATA_HORA_REMESSA_240"), {CZ}},
        {158, 163, 6, col("NUMERO_REMESSA"), {CZ}},
        {164, 171, 8, bloco(versao)},
        {172, 240, 69, bloco(final)},
    }};
}

// Lot header. banco: 1-3; servico: 12-13; versao: 14-16; inscricao: 18-33;
// convenio: 34-53; agencia: 54-73; nome: 74-103.
constexpr std::array<Campo, 18> HeaderLote(Bloco banco, Bloco servico, Bloco versao, Bloco inscricao, Bloco convenio,
                                           Bloco agencia, Bloco nome) {
    return {{
        {1, 3, 3, bloco(banco)},
        {4, 7, 4, lit("0001")},
        {8, 8, 1, lit("1")},
        {9, 9, 1, lit("R")},
        {10, 11, 2, lit("01")},
        {12, 13, 2, bloco(servico)},
        {14, 16, 3, bloco(versao)},
        {17, 17, 1, B},
        {18, 33, 16, bloco(inscricao)},
        {34, 53, 20, bloco(convenio)},
        {54, 73, 20, bloco(agencia)},
        {74, 103, 30, bloco(nome)},
        {104, 143, 40, B},
        {144, 183, 40, B},
        {184, 191, 8, col("NUMERO_REMESSA"), {CZ}},
        {192, 199, 8, col("DATA_REMESSA_240"), {CZ}},
        {200, 207, 8, lit("00000000")},
        {208, 240, 33, B},
    }};
}

// 1-17 of a detail segment: bank, lot, type "3", number in the lot, segment
// letter, and the instruction.
constexpr std::array<Campo, 7> AberturaSegmento(Bloco banco, std::string_view segmento) {
    return {{
        {1, 3, 3, bloco(banco)},
        {4, 7, 4, lit("0001")},
        {8, 8, 1, lit("3")},
        {9, 13, 5, calc("SEQUENCIAL_LOTE", SequenciaLote), {CZ}},
        {14, 14, 1, lit(segmento)},
        {15, 15, 1, B},
        {16, 17, 2, col("CODIGO_INSTRUCAO_COBRANCA"), {CZ}},
    }};
}

// Segment P. abertura: 1-17; agencia: 18-37; titulo: 38-57; carteira: 58;
// data_juros: 119-126; dias_protesto: 222-223.
constexpr std::array<Campo, 18> SegmentoP(Bloco abertura, Bloco agencia, Bloco titulo, Bloco carteira,
                                          Bloco data_juros, Bloco dias_protesto) {
    return {{
        {1, 17, 17, bloco(abertura)},
        {18, 37, 20, bloco(agencia)},
        {38, 57, 20, bloco(titulo)},
        {58, 58, 1, bloco(carteira)},
        {59, 59, 1, lit("0")},
        {60, 60, 1, B},
        {61, 61, 1, calc("IMPRIME_BOLETO", Emissao)},
        {62, 62, 1, calc("IMPRIME_BOLETO", Emissao)},
        {63, 77, 15, col("NUMERO_TITULO"), {C(15), U, CB}},
        {78, 117, 40, bloco(kVencimentoEmissao)},
        {118, 118, 1, calc("PORCENTAGEM_MORA_DIARIA", CodigoJuros)},
        {119, 126, 8, bloco(data_juros)},
        {127, 141, 15, col("PORCENTAGEM_MORA_MES"), {CZ}},
        {142, 142, 1, calc("VALOR_DESCONTO", CodigoDesconto)},
        {143, 220, 78, bloco(kDescontoSeuNumero)},
        {221, 221, 1, calc("DIAS_PROTESTO", CodigoProtesto)},
        {222, 223, 2, bloco(dias_protesto)},
        {224, 240, 17, bloco(kFinalP)},
    }};
}

// Segment Q. abertura: 1-17; nome: 34-73; correspondente: 210-240.
constexpr std::array<Campo, 11> SegmentoQ(Bloco abertura, Bloco nome, Bloco correspondente) {
    return {{
        {1, 17, 17, bloco(abertura)},
        {18, 18, 1, calc("TIPO_INSCRICAO_CLIENTE", TipoInscricaoCliente), {CZ}},
        {19, 33, 15, col("CPF_CNPJ_CLIENTE"), {CZ}},
        {34, 73, 40, bloco(nome)},
        {74, 113, 40, col("ENDERECO_CLIENTE"), {C(40), U, CB, R}},
        {114, 128, 15, col("BAIRRO_CLIENTE"), {C(15), U, CB, R}},
        {129, 136, 8, col("CEP_CLIENTE"), {CZ}},
        {137, 151, 15, col("CIDADE_CLIENTE"), {C(15), U, CB, R}},
        {152, 153, 2, col("UF_CLIENTE"), {C(2), U, CB, R}},
        {154, 209, 56, escolha("IMPRIME_SACADOR_AVALISTA", SacadorImpresso, kSacador)},
        {210, 240, 31, bloco(correspondente)},
    }};
}

// Segment R. abertura: 1-17; data_multa: 67-74. The fine percentage is
// zero-filled: the host leaves it empty for a title without a fine.
constexpr std::array<Campo, 23> SegmentoR(Bloco abertura, Bloco data_multa) {
    return {{
        {1, 17, 17, bloco(abertura)},
        {18, 18, 1, lit("0")},
        {19, 26, 8, lit("00000000")},
        {27, 41, 15, lit("000000000000000")},
        {42, 42, 1, lit("0")},
        {43, 50, 8, lit("00000000")},
        {51, 65, 15, lit("000000000000000")},
        {66, 66, 1, calc("PORCENTAGEM_MULTA", CodigoMulta)},
        {67, 74, 8, bloco(data_multa)},
        {75, 89, 15, col("PORCENTAGEM_MULTA_2C"), {CZ}},
        {90, 99, 10, B},
        {100, 139, 40, B},
        {140, 179, 40, B},
        {180, 199, 20, B},
        {200, 207, 8, lit("00000000")},
        {208, 210, 3, lit("000")},
        {211, 215, 5, lit("00000")},
        {216, 216, 1, B},
        {217, 228, 12, lit("000000000000")},
        {229, 229, 1, B},
        {230, 230, 1, B},
        {231, 231, 1, lit("0")},
        {232, 240, 9, B},
    }};
}

// Lot trailer. banco: 1-3; contagem: 18-23; totais: 24-240.
constexpr std::array<Campo, 6> TrailerLote(Bloco banco, Bloco contagem, Bloco totais) {
    return {{
        {1, 3, 3, bloco(banco)},
        {4, 7, 4, lit("0001")},
        {8, 8, 1, lit("5")},
        {9, 17, 9, B},
        {18, 23, 6, bloco(contagem)},
        {24, 240, 217, bloco(totais)},
    }};
}

// File trailer of the one lot. banco: 1-3.
constexpr std::array<Campo, 8> TrailerArquivo(Bloco banco) {
    return {{
        {1, 3, 3, bloco(banco)},
        {4, 7, 4, lit("9999")},
        {8, 8, 1, lit("9")},
        {9, 17, 9, B},
        {18, 23, 6, lit("000001")},
        {24, 29, 6, calc("QUANTIDADE_REGISTROS_ARQUIVO", RegistrosArquivo), {CZ}},
        {30, 35, 6, lit("000000")},
        {36, 240, 205, B},
    }};
}

// --- a generator of the layout ---------------------------------------------------

// The records of one file, from their fields, in file order.
template <const auto& kHeaderArquivo, const auto& kHeaderLote, const auto& kSegmentoP, const auto& kSegmentoQ,
          const auto& kSegmentoR, const auto& kTrailerLote, const auto& kTrailerArquivo>
struct Registros {
    static constexpr Registro header_arquivo{"RegistroHeaderArquivo", 240, kHeaderArquivo};
    static constexpr Registro header_lote{"RegistroHeaderLote", 240, kHeaderLote};
    static constexpr Registro segmento_p{"RegistroSegmentoP", 240, kSegmentoP};
    static constexpr Registro segmento_q{"RegistroSegmentoQ", 240, kSegmentoQ};
    static constexpr Registro segmento_r{"RegistroSegmentoR", 240, kSegmentoR};
    static constexpr Registro trailer_lote{"RegistroTrailerLote", 240, kTrailerLote};
    static constexpr Registro trailer_arquivo{"RegistroTrailerArquivo", 240, kTrailerArquivo};
    static constexpr const Registro* abertura[] = {&header_lote};
    static constexpr Seguinte segmentos_qr[] = {{&segmento_q}, {&segmento_r}};
    static constexpr const Registro* fechamento[] = {&trailer_lote};
};

// Its descriptor: the file header, the lot header, P then Q and R a title,
// the lot trailer and the file trailer.
template <class R>
constexpr Gerador Descritor(std::string_view procedimento, std::string_view banco, std::uint8_t itens) {
    return {
        .procedimento = procedimento,
        .banco = banco,
        .itens = itens,
        .header = &R::header_arquivo,
        .detalhe = &R::segmento_p,
        .trailer = &R::trailer_arquivo,
        .seguintes = R::segmentos_qr,
        .abertura = R::abertura,
        .fechamento = R::fechamento,
    };
}

}  // namespace korva::remessa::cnab240
