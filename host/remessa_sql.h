#pragma once
// The host's title query of the remittance form, qryRemessaCNAB400: one row a
// title instruction of the remittance :SEQUENCIAL_REMESSA that is approved,
// of a kind that goes to the bank, known to the remittance's bank
// :CODIGO_BANCO and not forbidden there, and not sent before; every column in
// the text form the generators read. Like every statement of the host it is
// in Oracle's dialect; this is the host stand-in's version for the embedded
// database.
//
// Amounts are 13-digit centavo texts (plain numbers for an account on
// CobreBem), dates DDMMYY (DDMMYYYY for the CNAB 240 forms); the client's
// address is the billing one unless its street and number are both blank;
// the invoice columns are those of the title's first invoice by key.
#include <string>

#include "include/korva/nosso_numero_impresso.h"
#include "platform/db/standin/instrucao_enviada.h"

namespace korva::host {

namespace remessa_sql {

// The amount in centavos, 13 digits, or the plain number on CobreBem.
inline std::string Valor(const std::string& x) {
    return "DECODE(NVL(CC.UTILIZA_COBREBEMX, 0), 0, TO_CHAR((" + x + ") * 100, 'FM0000000000000'), TO_CHAR(" + x +
           "))";
}
inline std::string Centavos(const std::string& x, const char* mascara = "'FM0000000000000'") {
    return "TO_CHAR((" + x + ") * 100, " + mascara + ")";
}
// The main address when the billing street and number are both blank.
inline std::string Endereco(const std::string& principal, const std::string& cobranca) {
    return "CASE WHEN TRIM(C.ENDERECO_COBRANCA) IS NULL AND TRIM(C.NUMERO_COBRANCA) IS NULL THEN " + principal +
           " ELSE " + cobranca + " END";
}
// The text without the characters a document or a phone is written with.
inline std::string Documento(const std::string& x) {
    return "REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(" + x + ", '.'), '-'), '/'), ' '), 'CPF')";
}
inline std::string Tipo(const std::string& pessoa, const char* fisica, const char* juridica) {
    return std::string("DECODE(") + pessoa + ", 'F', '" + fisica + "', '" + juridica + "')";
}

// The due date: an instruction 6 carries the new one in its complement.
inline const std::string kVencimento =
    "CASE WHEN I.CODIGO_INSTRUCAO_COBRANCA = 6 THEN TO_DATE(I.COMPLEMENTO, 'DD/MM/YYYY') "
    "WHEN E.IMPRESSAO_VENCIMENTO_FAT = 'O' THEN T.DATA_VENCIMENTO_ORIGINAL ELSE T.DATA_VENCIMENTO END";
// The daily interest amount and percentage.
inline const std::string kMora =
    "(CASE WHEN P.METODO_JUROS = 'METODO_C' THEN T.VALOR * NVL(T.PERCENTUAL_JUROS_DIA, 0) / 100.0 "
    "ELSE NVL(T.VALOR_JUROS_DIA, 0) END)";
inline const std::string kMoraPercentual =
    "(CASE WHEN P.METODO_JUROS = 'METODO_C' THEN NVL(T.PERCENTUAL_JUROS_DIA, 0) "
    "ELSE NVL(T.VALOR_JUROS_DIA, 0) * 100.0 / T.VALOR END)";
// The fine as a percentage and as an amount.
inline const std::string kMulta =
    "(CASE WHEN NVL(P.METODO_MULTA, 'METODO_A') = 'METODO_A' THEN NVL(T.MULTA, 0) "
    "ELSE NVL(T.MULTA, 0) * 100.0 / T.VALOR END)";
inline const std::string kValorMulta =
    "(CASE WHEN NVL(P.METODO_MULTA, 'METODO_A') = 'METODO_A' THEN T.VALOR * NVL(T.MULTA, 0) / 100.0 "
    "ELSE NVL(T.MULTA, 0) END)";
// The account names a drawer for the slip.
inline const std::string kComSacador = "NVL(CC.IMPRIME_SACADOR_AVALISTA, 0) = 1";
inline const std::string kTipoSacador = "NVL(CC.TIPO_PESSOA_AVALISTA, EMP.TIPO_PESSOA)";

// What makes an instruction of the remittance a row.
inline const std::string kEnviadas = db::standin::InstrucaoEnviada(":CODIGO_BANCO");

// The title's number printed by the company, as the title lookup of a return
// finds it: the remittance bank's own form; for a bank that has titles
// collected by Bradesco, Bradesco's form for a title of bank 237 (a return
// of such a title is looked up under 237); else the stored number.
inline constexpr int kFormaPropria[] = {1, 104, 237, 653, 348, 633, 320, 229, 707, 409, 422, 453, 745, 353, 33, 4, 637, 748};
inline constexpr const char* kPelaBradesco = "329, 457, 94, 604, 246, 212, 623, 224, 756, 643, 21";
inline std::string NossoNumeroImpresso() {
    std::string s = "CASE :CODIGO_BANCO";
    for (int banco : kFormaPropria)
        s += " WHEN " + std::to_string(banco) + " THEN " + std::string(nosso_numero::De(banco));
    return s + " ELSE CASE WHEN :CODIGO_BANCO IN (" + kPelaBradesco + ") AND T.CODIGO_BANCO = 237 THEN " +
           std::string(nosso_numero::De(237)) + " ELSE NVL(T.NUMERO_TITULO_BANCO, '0') END END";
}

inline std::string Consulta() {
    const std::string venc = kVencimento;
    const std::string ultimo_separador =
        "GREATEST(INSTR(T.NUMERO_TITULO, '-', -1), INSTR(T.NUMERO_TITULO, '.', -1), INSTR(T.NUMERO_TITULO, '/', -1), "
        "INSTR(T.NUMERO_TITULO, '\\', -1), INSTR(T.NUMERO_TITULO, ' ', -1))";
    const auto tipo_cobranca = [](const char* n) {
        return "SUM(CASE WHEN CA.TIPO_COBRANCA = " + std::string(n) + " THEN 1 ELSE 0 END) OVER ()";
    };
    const auto valor_cobranca = [](const char* n) {
        return "SUM(CASE WHEN CA.TIPO_COBRANCA = " + std::string(n) + " THEN T.VALOR ELSE 0 END) OVER ()";
    };
    std::string s = "SELECT /*PRG #7885*/\n";
    auto col = [&](const std::string& expr, const char* nome) { s += "       " + expr + " " + nome + ",\n"; };

    // Numbering and totals.
    col("TO_CHAR(ROW_NUMBER() OVER (ORDER BY T.SEQUENCIAL_TITULO_RECEBER, I.SEQUENCIAL_INSTRUCAO_TITULO) + 1, "
        "'FM000000')",
        "SEQUENCIAL_LINHA");
    col("TO_CHAR(COUNT(*) OVER () + 2, 'FM000000')", "TOTAL_LINHAS");
    // The distinct titles of the rows, counted over the rows themselves: a
    // title's rank from the first plus its rank from the last is their number
    // plus one.
    col("DENSE_RANK() OVER (ORDER BY T.SEQUENCIAL_TITULO_RECEBER) + "
        "DENSE_RANK() OVER (ORDER BY T.SEQUENCIAL_TITULO_RECEBER DESC) - 1",
        "QTD_TITULOS");
    col("SUM(T.VALOR) OVER ()", "VALOR_TOTAL_TITULOS");
    // The title.
    col("TO_CHAR(CC.SEQUENCIAL_CONTA_CORRENTE, 'FM0000000000') || "
        "TO_CHAR(T.SEQUENCIAL_TITULO_RECEBER, 'FM000000000000000')",
        "SEU_NUMERO");
    col("T.NUMERO_TITULO", "NUMERO_TITULO");
    col("TRIM(CASE WHEN NVL(CA.IMPRIME_BOLETO, 0) = 1 THEN " + NossoNumeroImpresso() +
            " ELSE NVL(T.NUMERO_TITULO_BANCO, '0') END)",
        "NOSSO_NUMERO");
    col("T.NUMERO_TITULO_BANCO", "NUMERO_TITULO_BANCO");
    col("T.SEQUENCIAL_TITULO_RECEBER", "SEQUENCIAL_TITULO_RECEBER");
    col("TO_CHAR(T.SEQUENCIAL_TITULO_RECEBER, 'FM00000000000')", "CHAVE");
    col("T.CODIGO_CLIENTE", "CODIGO_CLIENTE");
    col("T.CODIGO_BANCO", "CODIGO_BANCO");
    col("T.BANCO_CORRESPONDENTE", "BANCO_CORRESPONDENTE");
    col("T.NOSSO_NUMERO_CORRESPONDENTE", "NOSSO_NUMERO_BCOCORRESPONDENTE");
    col("NVL(REPLACE(REPLACE(REPLACE(T.OBSERVACAO, CHR(13) || CHR(10), ' '), CHR(13), ' '), CHR(10), ' '), ' ')",
        "OBSERVACAO");
    col("NVL(TO_CHAR(T.IDENTIFICADOR_TITULO_BANCO), '000000000')", "IDENTIFICADOR_TITULO_BANCO");
    col("CASE WHEN T.CODIGO_BANCO IN (237, 457) OR T.BANCO_CORRESPONDENTE = 238 "
        "THEN KORVA_FIN.PKG_REMESSA.NUMERO_TITULO_BRADESCO(CA.CARTEIRA_IMPRESSAO, T.NUMERO_TITULO_BANCO) END",
        "NOSSO_NUMERO_BRADESCO");
    col("CASE WHEN T.CODIGO_BANCO = 341 THEN T.NUMERO_TITULO_BANCO || KORVA_FIN.PKG_REMESSA.NUMERO_TITULO_KOBOLD("
        "AG.CODIGO_AGENCIA || CC.NUMERO_CONTA || CA.CARTEIRA_IMPRESSAO || T.NUMERO_TITULO_BANCO) END",
        "NOSSO_NUMERO_CREDIT_PARTNERS");
    col(Centavos("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER)"), "VALOR_ABERTO");
    col("NVL(TRIM(NS.NOTA_SAIDA), CASE WHEN " + ultimo_separador + " = 0 THEN T.NUMERO_TITULO "
        "ELSE SUBSTR(T.NUMERO_TITULO, 1, " + ultimo_separador + " - 1) END)",
        "NOTA_FISCAL");
    // Amounts and dates.
    col(Valor("T.VALOR"), "VALOR");
    col(Valor("T.VALOR * NVL(T.DESCONTO, 0) / 100.0"), "VALOR_DESCONTO");
    col("CASE WHEN :CODIGO_BANCO = 604 THEN " + Centavos("NVL(T.VALOR_ABATIMENTO, 0)") + " ELSE " +
            Valor("DECODE(I.SITUACAO_APROVACAO, 'A', KORVA_FIN.VALOR_ABATIMENTO_REMESSA(R.SEQUENCIAL_REMESSA, "
                  "T.SEQUENCIAL_TITULO_RECEBER, I.SEQUENCIAL_INSTRUCAO_TITULO, I.CODIGO_INSTRUCAO_COBRANCA), 0)") +
            " END",
        "VALOR_ABATIMENTO");
    col("DECODE(NVL(CC.UTILIZA_COBREBEMX, 0), 0, " + Centavos(kMora) + ", TO_CHAR(ROUND(" + kMora + ", 2)))",
        "VALOR_MORA_DIARIA");
    col("ROUND(" + kMora + ", 2)", "VALOR_MORA_DIARIA_S_FORMATO");
    col("CASE WHEN :CODIGO_BANCO = 756 THEN TO_CHAR(ROUND(" + kMoraPercentual + ", 2)) ELSE " +
            Centavos(kMoraPercentual) + " END",
        "PORCENTAGEM_MORA_DIARIA");
    col("CASE WHEN :CODIGO_BANCO = 1 THEN " + Centavos("ROUND(" + kMoraPercentual + " * 30, 2)", "'FM000000000000000'") +
            " ELSE " + Centavos(kMoraPercentual + " * 30") + " END",
        "PORCENTAGEM_MORA_MES");
    col("ROUND(" + kMulta + ", 2)", "PORCENTAGEM_MULTA");
    col("TO_CHAR(TRUNC(" + kMulta + " * 100), 'FM0000')", "PORCENTAGEM_MULTA_CHAR");
    col("TO_CHAR(" + kMulta + " * 10000, 'FM0000000000000')", "PORCENTAGEM_MULTA_4C");
    col(Centavos(kMulta, "'FM000000000000000'"), "PORCENTAGEM_MULTA_2C");
    col("ROUND(" + kValorMulta + ", 2)", "VALOR_MULTA");
    col(Centavos("ROUND(" + kValorMulta + ", 2)", "'FM0000000000'"), "VALOR_MULTA_FORMATADO");
    col(kValorMulta + " / 30.0", "VALOR_MULTA_DIARIA");
    col("TO_CHAR(T.DATA_EMISSAO, 'DDMMYY')", "DATA_EMISSAO");
    col("TO_CHAR(" + venc + ", 'DDMMYY')", "DATA_VENCIMENTO");
    col("NVL(TO_CHAR(T.DATA_DESCONTO, 'DDMMYY'), '000000')", "DATA_DESCONTO");
    col("TO_CHAR(" + venc + " + 1, 'DDMMYY')", "DATA_MULTA");
    col("CASE WHEN " + kMora + " > 0 THEN TO_CHAR(" + venc + ", 'DDMMYY') ELSE '000000' END", "DATA_MORA");
    col("TO_CHAR(R.DATA_REMESSA, 'DDMMYYYY')", "DATA_REMESSA_240");
    col("TO_CHAR(T.DATA_EMISSAO, 'DDMMYYYY')", "DATA_EMISSAO_240");
    col("TO_CHAR(" + venc + ", 'DDMMYYYY')", "DATA_VENCIMENTO_240");
    col("TO_CHAR(" + venc + " + 1, 'DDMMYYYY')", "DATA_MULTA_240");
    col("NVL(TO_CHAR(T.DATA_DESCONTO, 'DDMMYYYY'), '00000000')", "DATA_DESCONTO_240");
    // The database's mask: HH is the 12-hour clock and the second MM the month.
    col("TO_CHAR(R.DATA_REMESSA, 'DDMMYYYYHHMMSS')", "DATA_HORA_REMESSA_240");
    col("TO_CHAR(I.DATA_INSTRUCAO, 'YYYYMMDD')", "DATA_INSTRUCAO");
    // The remittance and the instruction.
    col("TRIM(KORVA_FIN.PKG_REMESSA.FORMATA_DATA_REMESSA(T.CODIGO_BANCO, R.DATA_REMESSA))", "DATA_REMESSA");
    col("R.NUMERO_REMESSA", "NUMERO_REMESSA");
    col("KORVA_FIN.PKG_INSTRUCAO_COBRANCA.TROCA_INSTRUCAO_COBRANCA(:CODIGO_BANCO, I.CODIGO_INSTRUCAO_COBRANCA, 'REM')",
        "CODIGO_INSTRUCAO_COBRANCA");
    col("KORVA_FIN.APENAS_INSTRUCAO_ABATIMENTO(R.SEQUENCIAL_REMESSA, T.SEQUENCIAL_TITULO_RECEBER, "
        "I.CODIGO_INSTRUCAO_COBRANCA)",
        "POSSUE_APENAS_INST_ABATIMENTO");
    // The company, and the company as drawer.
    col("EMP.RAZAO_SOCIAL", "NOME_EMPRESA");
    col(Tipo("EMP.TIPO_PESSOA", "01", "02"), "TIPO_INSCRICAO_EMPRESA");
    col("KORVA.SO_NUMERO(EMP.CNPJ)", "INSCRICAO_EMPRESA");
    col("REPLACE(REPLACE(EMP.CEP, '.'), '-')", "CEP_SACADOR");
    col("EMP.ENDERECO", "LOGRADOURO_SACADOR");
    col("EMP.BAIRRO", "BAIRRO_SACADOR");
    col("EMP.CIDADE", "CIDADE_SACADOR");
    col("EMP.UF", "ESTADO_SACADOR");
    col("NVL(CC.IMPRIME_SACADOR_AVALISTA, 0)", "IMPRIME_SACADOR_AVALISTA");
    col("CC.SACADOR_AVALISTA", "SACADOR_AVALISTA");
    col("NVL(KORVA.SO_NUMERO(CC.CPF_CNPJ_AVALISTA), KORVA.SO_NUMERO(EMP.CNPJ))", "CPF_CNPJ_AVALISTA");
    col("CASE WHEN " + kComSacador + " THEN KORVA.SO_NUMERO(CC.CPF_CNPJ_AVALISTA) ELSE KORVA.SO_NUMERO(EMP.CNPJ) END",
        "INSCRICAO_EMPRESA_SACADOR");
    col("CASE WHEN " + kComSacador + " THEN CC.SACADOR_AVALISTA ELSE EMP.RAZAO_SOCIAL END",
        "SACADOR_AVALISTA_PREENCHIDO");
    const std::string empresa = Tipo("EMP.TIPO_PESSOA", "01", "02");
    col("CASE WHEN " + kComSacador + " THEN '04' ELSE " + empresa + " END", "TIPO_INSCRICAO_SACADOR");
    col("CASE WHEN " + kComSacador + " THEN " + Tipo(kTipoSacador, "03", "04") + " ELSE " + empresa + " END",
        "TIPO_INSCRICAO_SACADOR2");
    col(Tipo(kTipoSacador, "01", "02"), "TIPO_INSCRICAO_SACADOR3");
    col(Tipo(kTipoSacador, "01", "02"), "TIPO_INSCRICAO_SAC_AVAL_240");
    col("CASE WHEN " + kComSacador + " THEN CASE WHEN CC.RESPONSABILIDADE_BOLETO = 'B' THEN " +
            Tipo(kTipoSacador, "01", "02") + " ELSE " + Tipo(kTipoSacador, "03", "04") + " END ELSE " + empresa +
            " END",
        "TIPO_INSCRICAO_SACADOR4");
    col(Tipo(kTipoSacador, "02", "01"), "TIPO_INSCRICAO_SAC_AVALISTA");
    col(Tipo(kTipoSacador, "01", "02"), "TIPO_INSCRICAO_SAC_AVALISTA637");
    // The account and its agency.
    col("CC.IDENTIFICACAO_EMPRESA_COBRANCA", "IDENTIFICACAO_EMPRESA_COBRANCA");
    col("CC.CODIGO_EMPRESA_BANCO", "CODIGO_EMPRESA_BANCO");
    col("AG.CODIGO_AGENCIA", "PREFIXO_AGENCIA");
    col("AG.DIGITO_AGENCIA", "DIGITO_AGENCIA");
    col("KORVA.SO_NUMERO(AG.CNPJ)", "INSCRICAO_AGENCIA");
    col("'02'", "TIPO_INSCRICAO_AGENCIA");
    col("TRIM(CC.NUMERO_CONTA)", "CONTA_CORRENTE");
    col("CC.DIGITO", "DIGITO_CONTA_CORRENTE");
    col("CC.CODIGO_CEDENTE", "CODIGO_CEDENTE");
    col("CC.DIGITO_CEDENTE", "DIGITO_CEDENTE");
    col("KORVA_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE(T.CODIGO_BANCO, CC.CODIGO_CEDENTE, CC.DIGITO_CEDENTE)",
        "CODIGO_CEDENTE_FORMATADO");
    col("CC.USO_BANCO_COBRANCA", "USO_BANCO_COBRANCA");
    col("CC.TIPO_CNPJ_REMESSA", "TIPO_CNPJ_REMESSA");
    col("CC.NOME_EMPRESA_MAE", "NOME_EMPRESA_MAE");
    col("CC.DIAS_RECEB_APOS_VENCIMENTO", "DIAS_RECEB_APOS_VENCIMENTO");
    col("CC.ACEITE_COBRANCA", "ACEITE_COBRANCA");
    col("NVL(CC.LAYOUT_REMESSA, 1)", "LAYOUT_REMESSA");
    // The wallet and the collection species.
    col("CASE WHEN :CODIGO_BANCO = 224 AND T.CODIGO_BANCO = 237 THEN '6' "
        "ELSE NVL(TRIM(CA.CARTEIRA_REMESSA), CA.CARTEIRA_IMPRESSAO) END",
        "CARTEIRA_IMPRESSAO");
    col("NVL(TRIM(CA.CARTEIRA_REMESSA), CA.CARTEIRA_IMPRESSAO)", "CARTEIRA_REMESSA");
    col("DECODE(CA.CARTEIRA_IMPRESSAO, '358', 'D', 'I')", "TIPO_CARTEIRA");
    col("CA.VARIACAO", "VARIACAO_CARTEIRA");
    col("DECODE(NVL(CC.UTILIZA_COBREBEMX, 0), 0, CA.ESPECIE_BOLETO, 'DM')", "ESPECIE_BOLETO");
    col("CA.INSTRUCAO_1", "INSTRUCAO_1");
    col("CA.INSTRUCAO_2", "INSTRUCAO_2");
    col("CA.DIAS_PROTESTO", "DIAS_PROTESTO");
    col("CASE WHEN NVL(CA.DIAS_PROTESTO, 0) > 0 THEN 1 ELSE 2 END", "PROTESTAR");
    col("CA.DIAS_DEVOLUCAO", "DIAS_DEVOLUCAO");
    col("NVL(CA.IMPRIME_BOLETO, 0)", "IMPRIME_BOLETO");
    col("CASE :CODIGO_BANCO WHEN 745 THEN DECODE(CA.TIPO_COBRANCA, 0, 1, 1, 2, CA.TIPO_COBRANCA) "
        "WHEN 320 THEN DECODE(CA.TIPO_COBRANCA, 0, 1, 1, 4, CA.TIPO_COBRANCA) ELSE CA.TIPO_COBRANCA END",
        "TIPO_COBRANCA");
    col("E.CODIGO_CARTEIRA", "CODIGO_CARTEIRA");
    col("CA.COBRANCA_REGISTRADA", "COBRANCA_REGISTRADA");
    col("CASE WHEN :CODIGO_BANCO IN (246, 104) THEN 1 "
        "WHEN :CODIGO_BANCO IN (422, 655, 453, 707, 749, 637, 643, 4, 623) THEN 0 ELSE 9 END",
        "MOEDA");
    // The counts and sums by collection kind (three CNAB 240 records a title).
    const char* kinds[][2] = {{"0", "SIMPLES"}, {"1", "CAUCIONADA"}, {"2", "DESCONTADA"}, {"4", "VINCULADA"}};
    for (const auto& [n, nome] : kinds) {
        col("TO_CHAR(" + tipo_cobranca(n) + " * 3, 'FM000000')", ("QTDE_COBRANCA_" + std::string(nome)).c_str());
        col(Centavos(valor_cobranca(n), "'FM00000000000000000'"), ("VALOR_COBRANCA_" + std::string(nome)).c_str());
    }
    // The client.
    col("C.RAZAO_SOCIAL", "RAZAO_SOCIAL_CLIENTE");
    col("DECODE(C.TIPO_PESSOA, 'F', '01', 'J', '02', '03')", "TIPO_INSCRICAO_CLIENTE");
    col("DECODE(C.TIPO_PESSOA, 'J', '01', 'F', '02')", "TIPO_INSCRICAO_CLIENTE_NA");
    col(Documento("C.CGC"), "CPF_CNPJ_CLIENTE");
    col(Endereco("C.ENDERECO || ' ' || C.NUMERO", "C.ENDERECO_COBRANCA || ' ' || C.NUMERO_COBRANCA"),
        "ENDERECO_CLIENTE");
    col(Endereco("SUBSTR(C.ENDERECO, 1, 24 - NVL(LENGTH(C.NUMERO), 0)) || ' ' || C.NUMERO",
                 "SUBSTR(C.ENDERECO_COBRANCA, 1, 24 - NVL(LENGTH(C.NUMERO_COBRANCA), 0)) || ' ' || C.NUMERO_COBRANCA"),
        "ENDERECO_CLIENTE_FORMATADO");
    col(Endereco("C.BAIRRO", "C.BAIRRO_COBRANCA"), "BAIRRO_CLIENTE");
    col(Endereco("NVL(CIM.NOME, C.CIDADE)", "NVL(C.CIDADE_COBRANCA, ' ')"), "CIDADE_CLIENTE");
    col(Endereco("NVL(CIM.UF, C.UF)", "NVL(C.UF_COBRANCA, NVL(CIM.UF, C.UF))"), "UF_CLIENTE");
    col("REPLACE(" + Endereco("C.CEP", "C.CEP_COBRANCA") + ", '-')", "CEP_CLIENTE");
    col("TRIM(REPLACE(REPLACE(REPLACE(" + Endereco("C.FONE", "C.FONE_COBRANCA") + ", '-'), '('), ')'))",
        "FONE_CLIENTE");
    // The invoice.
    col("NS.CHAVE_ACESSO_NFE", "CHAVE_ACESSO_NFE");
    col("NS.NOTA_SAIDA", "NOTA_SAIDA");
    col("NS.SERIE", "SERIE");
    col(Centavos("NS.VALOR_TOTAL"), "VALOR_TOTAL_NOTA_FORMATADO");
    col("TO_CHAR(NS.DATA_EMISSAO, 'DDMMYYYY')", "DATA_EMISSAO_NOTA");
    col("TO_CHAR(NS.DATA_EMISSAO, 'DDMMYY')", "DATA_EMISSAO_NS");
    // The banks: the correspondent's, the title's and the remittance's.
    col("BC.NOME", "NOME_BANCO");
    col("SUBSTR(TO_CHAR(T.CODIGO_BANCO, 'FM000') || ' ' || BT.NOME, 1, 18)", "DESC_BANCO");
    col("SUBSTR(TO_CHAR(T.BANCO_CORRESPONDENTE, 'FM000') || ' ' || BC.NOME, 1, 18)", "DESC_BANCO_CORRESPONDENTE");
    col("TO_CHAR(BR.CODIGO_BANCO, 'FM000')", "CODIGO_BANCO_REMESSA");
    col("BR.NOME", "NOME_BANCO_REMESSA");
    col("BR.DENSIDADE_GRAVACAO", "DENSIDADE_GRAVACAO");
    col("BR.VERSAO_LEIAUTE_ARQUIVO", "VERSAO_LEIAUTE_ARQUIVO");
    col("BR.VERSAO_LEIAUTE_LOTE", "VERSAO_LEIAUTE_LOTE");
    col("NVL(CC.UTILIZA_COBREBEMX, 0)", "UTILIZA_COBREBEMX");
    s.resize(s.size() - 2);  // the last comma
    s += R"(
  FROM KORVA_FIN.INSTRUCAO_TITULO I
  JOIN KORVA_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA
  JOIN KORVA_FIN.REMESSA R ON R.SEQUENCIAL_REMESSA = I.SEQUENCIAL_REMESSA
  JOIN KORVA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_RECEBER
  JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE
  LEFT JOIN KORVA.CEP CEPM ON CEPM.CEP = C.CEP
  LEFT JOIN KORVA.CIDADE CIM ON CIM.CODIGO_CIDADE = CEPM.CODIGO_CIDADE
  JOIN KORVA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = R.SEQUENCIAL_CONTA_CORRENTE
  JOIN KORVA_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA
  JOIN KORVA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = T.CODIGO_EMPRESA
  JOIN KORVA_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA
  JOIN KORVA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA
  JOIN KORVA_FIN.CARTEIRA CA ON CA.CODIGO_CARTEIRA = E.CODIGO_CARTEIRA
  JOIN KORVA_FIN.BANCO BR ON BR.CODIGO_BANCO = :CODIGO_BANCO
  LEFT JOIN KORVA_FIN.BANCO BT ON BT.CODIGO_BANCO = T.CODIGO_BANCO
  LEFT JOIN KORVA_FIN.BANCO BC ON BC.CODIGO_BANCO = T.BANCO_CORRESPONDENTE
  LEFT JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA =
       (SELECT MIN(RT.SEQUENCIAL_NOTA_SAIDA) FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RT
          JOIN KORVA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = RT.SEQUENCIAL_NOTA_SAIDA
         WHERE RT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)
 WHERE R.SEQUENCIAL_REMESSA = :SEQUENCIAL_REMESSA
   AND )" + kEnviadas + R"(
 ORDER BY 1)";
    return s;
}

}  // namespace remessa_sql

inline const std::string kSqlRemessaCNAB400 = remessa_sql::Consulta();

}  // namespace korva::host
