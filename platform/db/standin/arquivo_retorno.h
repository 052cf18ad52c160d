#pragma once
// The columns of KORVA_FIN.ARQUIVO_RETORNO that an import writes, as the
// host's return dataset (cdsRetorno) has them. The host defines its dataset
// so; the library only fills it, hence the definition lives in this header
// alone and the library holds no copy of it.
#include <utility>

#include "platform/data/memtable.h"

namespace korva::db::standin {

inline void DefineArquivoRetorno(data::MemTable& t) {
    using data::FieldType;
    static const std::pair<const char*, FieldType> colunas[] = {
        {"SEU_NUMERO", FieldType::String},          {"NOSSO_NUMERO", FieldType::String},
        {"NOSSO_NUMERO_CORRESPONDENTE", FieldType::String}, {"VALOR_ENCARGOS", FieldType::Float},
        {"CODIGO_EMPRESA_BANCO", FieldType::String}, {"IDENTIFICACAO_EMPRESA", FieldType::String},
        {"SEQUENCIAL_TITULO_RECEBER", FieldType::Float}, {"SEQUENCIAL_CONTA_CORRENTE", FieldType::Float},
        {"SEQUENCIAL_CONTA_ORIGINAL", FieldType::Float}, {"CODIGO_OCORRENCIA", FieldType::Float},
        {"DESCRICAO_OCORRENCIA", FieldType::String}, {"DATA_MOVIMENTO", FieldType::DateTime},
        {"DATA_OPERACAO", FieldType::DateTime},     {"DATA_CREDITO", FieldType::DateTime},
        {"DATA_VENCIMENTO", FieldType::DateTime},   {"VENCIDO", FieldType::Int32},
        {"VALOR_TITULO", FieldType::Float},         {"VALOR_PAGO", FieldType::Float},
        {"VALOR_DESPESA", FieldType::Float},        {"VALOR_DESCONTO", FieldType::Float},
        {"VALOR_ACRESCIMO", FieldType::Float},      {"VALOR_BRUTO", FieldType::Float},
        {"VALOR_ABERTO", FieldType::Float},         {"VALOR_LIQUIDAR_RETORNO", FieldType::String},
        {"CARTEIRA_BANCO", FieldType::Float},       {"CARTEIRA_TITULO", FieldType::Float},
        {"TIPO_COBRANCA1", FieldType::Float},       {"TIPO_COBRANCA2", FieldType::Float},
        {"MOTIVO_REJEICAO", FieldType::String},     {"OBS_IMPORTACAO", FieldType::String},
        {"LINHA", FieldType::Float},                {"EXECUTA_RET_INSTRUCAO", FieldType::Int32},
        {"EXECUTA_MOV_BANCARIO", FieldType::Int32}, {"CODIGO_EMPRESA", FieldType::Float},
        {"NUMERO_TITULO", FieldType::String},       {"CONTA_ACRESCIMO1", FieldType::Float},
        {"CONTA_DESCONTO1", FieldType::Float},      {"CODIGO_TIPO_BAIXA", FieldType::Float},
        {"CODIGO_HISTORICO", FieldType::Float},     {"CODIGO_ESPECIE_MOVIMENTO", FieldType::String},
        {"ATUALIZA_NOSSO_NUMERO", FieldType::Int32}, {"NUMERO_CONTA_CORRENTE", FieldType::String},
        {"DIGITO_CONTA_CORRENTE", FieldType::String}, {"NUMERO_AGENCIA", FieldType::String},
        {"DIGITO_AGENCIA", FieldType::String},
        // The factoring house's own key of the title (CreditPartners).
        {"IDENTIFICADOR_TITULO_BANCO", FieldType::String},
    };
    for (const auto& [nome, tipo] : colunas) t.FieldDefs().Add(nome, tipo);
}

}  // namespace korva::db::standin
