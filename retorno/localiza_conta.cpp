// The current account a return record was credited to. The record may carry
// the account key the remittance wrote, the account number, or the company's
// code at the bank; an account may hand its credits to another, and the
// business system may name a settlement account per title and wallet.
#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "frame/rotinas.h"
#include "include/korva/retorno_form.h"
#include "retorno/consulta.h"
#include "retorno/sql_buscas.h"
#include "retorno/sql_numero.h"

namespace korva {
namespace {

constexpr std::string_view kColunas =
    "SELECT /*PRG #7885*/ CC.SEQUENCIAL_CONTA_CORRENTE, CC.SEQ_CONTA_CREDITO, CC.COBRANCA_CAUCIONADA\n";

// Active accounts of the bank; the condition of each step follows.
std::string ContasDoBanco(const std::string& condicao) {
    return std::string(kColunas) +
           "  FROM KORVA_FIN.CONTA_CORRENTE CC, KORVA_FIN.AGENCIA A\n"
           " WHERE A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA\n"
           "   AND CC.ATIVA = 'S'\n"
           "   AND A.CODIGO_BANCO = :BANCO\n"
           "   AND " + condicao + "\n"
           "   AND ROWNUM = 1";
}


const std::string& SqlPorCodigoNumero() {
    static const std::string sql =
        ContasDoBanco("(" + retorno::ComoNumero("CC.CODIGO_EMPRESA_BANCO") + " = :IDENTIFICACAO OR " +
                      "TO_NUMBER(KORVA.SO_NUMERO(CC.IDENTIFICACAO_EMPRESA_COBRANCA)) = :IDENTIFICACAO)");
    return sql;
}

const std::string& SqlPorCodigoTexto() {
    static const std::string sql = ContasDoBanco(
        "(CC.CODIGO_EMPRESA_BANCO = :IDENTIFICACAO OR KORVA.SO_NUMERO(CC.IDENTIFICACAO_EMPRESA_COBRANCA) = "
        ":IDENTIFICACAO)");
    return sql;
}

const std::string& SqlPorNumeroDigito() {
    static const std::string sql =
        ContasDoBanco(retorno::ComoNumero("CC.NUMERO_CONTA || CC.DIGITO") + " = :NUMERO_CONTA");
    return sql;
}

const std::string& SqlPorCedente() {
    static const std::string sql = ContasDoBanco(retorno::ComoNumero("CC.CODIGO_CEDENTE") + " = :NUMERO_CONTA");
    return sql;
}

struct Achado {
    double& conta;
    double& original;
    double& caucionada;

    // One step: a hit makes the account's credit account settle, else the
    // account itself. A file names the same few accounts line after line,
    // so each step's answer is kept for the import.
    bool Le(const std::string& sql, std::initializer_list<std::pair<const char*, data::Variant>> parametros) {
        std::array<data::Variant, 2> chave;
        std::size_t n = 0;
        for (const auto& p : parametros) chave.at(n++) = p.second;
        const retorno::CacheConsultas::Valores& linha =
            retorno::CacheConsultas::Lembrados(sql, std::span<const data::Variant>(chave.data(), n), [&] {
                retorno::Consulta q(sql);
                for (const auto& [nome, valor] : parametros) q.Param(nome).SetValue(valor);
                if (!q.Abre()) return retorno::CacheConsultas::Valores{};
                return retorno::CacheConsultas::Valores{q.Campo("SEQUENCIAL_CONTA_CORRENTE").Value(),
                                                        q.Campo("SEQ_CONTA_CREDITO").Value(),
                                                        q.Campo("COBRANCA_CAUCIONADA").Value()};
            });
        if (linha.empty()) return false;
        original = linha[0].AsFloat();
        conta = linha[1].IsNull() ? original : linha[1].AsFloat();
        caucionada = linha[2].AsFloat();
        return true;
    }
};

// A whole number from 2^53 up is not held exactly by a double: two codes that
// differ in their last digits would be one number and name each other's
// account. Every one below it is.
bool Exato(double numero) { return std::fabs(numero) < 9007199254740992.0; }

}  // namespace

const std::string& retorno::sql::ContaPorChave() {
    static const std::string sql = std::string(kColunas) +
                                   "  FROM KORVA_FIN.CONTA_CORRENTE CC\n"
                                   " WHERE CC.SEQUENCIAL_CONTA_CORRENTE = :CONTA";
    return sql;
}

const std::string& retorno::sql::ContaPorNumero() {
    static const std::string sql = ContasDoBanco(retorno::ComoNumero("CC.NUMERO_CONTA") + " = :NUMERO_CONTA");
    return sql;
}

void TF_ArquivoRetornoDetalhe::LocalizaContaCorrente(const std::string& IdentificacaoEmpresa,
                                                     double& ContaCorrente, double Banco, double NumeroConta,
                                                     double ChaveTitulo, double& ContaOriginal,
                                                     double& CobrancaCaucionada, double CarteiraBanco) {
    ContaOriginal = 0;
    CobrancaCaucionada = 0;
    const double chave = ContaCorrente;
    ContaCorrente = 0;
    Achado achado{ContaCorrente, ContaOriginal, CobrancaCaucionada};

    // By key: neither active nor of the bank is asked.
    achado.Le(retorno::sql::ContaPorChave(), {{"CONTA", chave}});
    const bool numero_exato = Exato(NumeroConta);
    if (ContaCorrente == 0 && numero_exato)
        achado.Le(retorno::sql::ContaPorNumero(), {{"BANCO", Banco}, {"NUMERO_CONTA", NumeroConta}});
    const double identificacao = TextoParaValor(IdentificacaoEmpresa, 0);
    if (ContaCorrente == 0 && Exato(identificacao))
        achado.Le(SqlPorCodigoNumero(), {{"BANCO", Banco}, {"IDENTIFICACAO", identificacao}});
    if (ContaCorrente == 0)
        achado.Le(SqlPorCodigoTexto(), {{"BANCO", Banco}, {"IDENTIFICACAO", data::Variant(IdentificacaoEmpresa)}});
    if (ContaOriginal > 0) {
        retorno::Consulta q(retorno::sql::kLiquidacao);
        q.Param("P_SEQUENCIAL_CONTA_CORRENTE").SetAsFloat(ContaOriginal);
        q.Param("P_SEQUENCIAL_TITULO_RECEBER").SetAsFloat(ChaveTitulo);
        q.Param("P_CARTEIRA_BANCO").SetAsFloat(CarteiraBanco);
        if (q.Abre() && !q.Campo("SEQUENCIAL_CONTA_LIQUIDACAO").IsNull())
            ContaCorrente = q.Campo("SEQUENCIAL_CONTA_LIQUIDACAO").AsFloat();
    }
    // Matched after the settlement step, so never passed through it.
    if (ContaCorrente == 0 && numero_exato)
        achado.Le(SqlPorNumeroDigito(), {{"BANCO", Banco}, {"NUMERO_CONTA", NumeroConta}});
    if (ContaCorrente == 0 && Banco == 748 && numero_exato)
        achado.Le(SqlPorCedente(), {{"BANCO", Banco}, {"NUMERO_CONTA", NumeroConta}});
}

}  // namespace korva
