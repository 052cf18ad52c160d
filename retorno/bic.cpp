// BIC (320): the common record with detail types 7 and 8 besides 1, one
// reason code at 135-136; the occurrence alone says whether the title is
// liquidated; a pledged account is credited on the occurrence date.
#include "retorno/importador400.h"

namespace korva {
namespace {

using retorno::kQualquerOcorrencia;
using retorno::Motivo;

// Reason texts for the one two-character code at columns 135-136. Every entry is keyed by
// kQualquerOcorrencia rather than by an occurrence number, unlike tables that give a code a
// different text under each occurrence.
constexpr Motivo kMotivos[] = {
    {kQualquerOcorrencia, "08", "Vencimento não validado"},
    {kQualquerOcorrencia, "12", "Ocorrência não cadastrada"},
    {kQualquerOcorrencia, "13", "CEP, Endereço ou praça inválido ou não atendido"},
    {kQualquerOcorrencia, "14", "Agência cobradora não permitida"},
    {kQualquerOcorrencia, "15", "Título duplicado"},
    {kQualquerOcorrencia, "16", "Sacado com nome, CNPJ/CPF inválidos"},
    {kQualquerOcorrencia, "17", "Erro dígito nosso número"},
    {kQualquerOcorrencia, "18", "Título vencido"},
    {kQualquerOcorrencia, "19", "CEP não cobrado Banco Correspondente"},
    {kQualquerOcorrencia, "99", "Título rejeitado pelo banco"},
};
// The occurrence codes that mark the title as liquidated; they are the same four as Santander
// Banespa's.
constexpr int kLiquidam[] = {6, 7, 8, 15};

retorno::Retorno400 Leiaute() {
    using namespace retorno;
    // identificacao and codigo_empresa_coluna read the same field, {18, 10} being columns 18-27.
    // The credit date comes from 293-298, and a pledged account's comes from 111-116.
    return {
        .procedimento = "ImportaRetornoCobrancaBic",
        .bancos = {.arquivo = 320, .titulo = 320, .conta = 320, .liquidacao = 320},
        .msg_nome_arquivo = "Nome do arquivo fora do padrão para o Banco BIC.",
        .msg_layout = "Layout \"CNAB240\" não disponível para o Bic.",
        .tipos_detalhe = "178",
        .identificacao = {18, 10},
        .nosso_numero = {127, 8},
        .credito = {293, 6},
        .credito_caucionada = {111, 6},
        .motivos = {.forma = FormaMotivo::CodigoUnico, .campo = {135, 2}, .tabela = kMotivos},
        .codigo_empresa = CodigoEmpresa::Numero,
        .codigo_empresa_coluna = {18, 10},
        .ocorrencias_liquidam = kLiquidam,
    };
}

}  // namespace
}  // namespace korva

// Exports ImportaRetornoCobrancaBic under this name, built from this layout.
KORVA_RETORNO_400(ex_importa_retorno_cobranca_bic, ImportaRetornoCobrancaBic, korva::Leiaute);
