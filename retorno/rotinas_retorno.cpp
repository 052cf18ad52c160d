// The small return routines of the return form: the file-name check, the
// occurrence translations, the bank's return settings and the message box.
// What each occurrence means lives in the database, not here.
#include <string>

#include "frame/mensagem.h"
#include "include/korva/retorno_form.h"
#include "platform/base/utf8.h"
#include "retorno/consulta.h"
#include "retorno/sql_buscas.h"
#include "retorno/sql_numero.h"

namespace korva {
namespace {

// A name passes with the prefix and extension of the bank, or of one of the
// bank's accounts (the account of the return only, when there is one). The
// prefix is a LIKE pattern; a null prefix matches every name, a null
// extension none.
constexpr std::string_view kSqlNomeArquivo = R"(SELECT /*PRG #7885*/ B.CODIGO_BANCO
  FROM KORVA_FIN.BANCO B
 WHERE B.CODIGO_BANCO = :BANCO
   AND :ARQUIVO LIKE UPPER(B.PREFIXO_RETORNO) || '%'
   AND UPPER(B.EXTENSAO_RETORNO) = :EXTENSAO
UNION
SELECT A.CODIGO_BANCO
  FROM KORVA_FIN.CONTA_CORRENTE CC, KORVA_FIN.AGENCIA A
 WHERE A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA
   AND A.CODIGO_BANCO = :BANCO
   AND :ARQUIVO LIKE UPPER(CC.PREFIXO_RETORNO) || '%'
   AND UPPER(CC.EXTENSAO_RETORNO) = :EXTENSAO
   AND (NVL(:SEQ_CONTA, 0) = 0 OR CC.SEQUENCIAL_CONTA_CORRENTE = :SEQ_CONTA))";

constexpr std::string_view kSqlValidaConta = R"(SELECT /*PRG #7885*/ NVL(VALIDA_PREFIXO_EXT_RETORNO, 0) VALIDA
  FROM KORVA_FIN.CONTA_CORRENTE
 WHERE SEQUENCIAL_CONTA_CORRENTE = :CONTA)";

const std::string& SqlParametrosRetorno() {
    static const std::string sql = R"(SELECT /*PRG #7885*/ B.NOME,
       NVL(CC.PREFIXO_RETORNO, B.PREFIXO_RETORNO) PREFIXO_RETORNO,
       NVL(CC.EXTENSAO_RETORNO, B.EXTENSAO_RETORNO) EXTENSAO_RETORNO,
       CC.PREFIXO_RETORNO_SEM_PONTO,
       NVL(CC.UTILIZA_COBREBEMX, 0) UTILIZA_COBREBEMX,
       NVL(TRIM(CC.RETORNO_COBRANCA_ELETRONICA), B.RETORNO_COBRANCA_ELETRONICA) RETORNO_COBRANCA_ELETRONICA,
       CC.SEQUENCIAL_CONTA_CORRENTE
  FROM KORVA_FIN.BANCO B, KORVA_FIN.AGENCIA A, KORVA_FIN.CONTA_CORRENTE CC
 WHERE A.CODIGO_BANCO = B.CODIGO_BANCO
   AND CC.SEQUENCIAL_AGENCIA = A.SEQUENCIAL_AGENCIA
   AND B.CODIGO_BANCO = :BANCO
   AND (:NUMERO_CONTA = 0 OR )" + retorno::ComoNumero("CC.NUMERO_CONTA") + R"( = :NUMERO_CONTA)
   AND ROWNUM = 1)";
    return sql;
}

// The name without its folder, as the host's platform takes it.
std::string_view SemPasta(std::string_view caminho) {
    const std::size_t barra = caminho.find_last_of("/\\:");
    return barra == std::string_view::npos ? caminho : caminho.substr(barra + 1);
}

// The extension without its dot ("" when the name has none).
std::string_view Extensao(std::string_view caminho) {
    const std::string_view nome = SemPasta(caminho);
    const std::size_t ponto = nome.rfind('.');
    return ponto == std::string_view::npos ? std::string_view{} : nome.substr(ponto + 1);
}

}  // namespace

bool TF_ArquivoRetornoDetalhe::ValidaNomeArquivoRetorno(const std::string& NomeArquivo, double Banco) {
    const double conta = ContaCorrenteRetorno;
    if (!ValidaPrefixoExtensaoConta(conta)) return true;
    retorno::Consulta q(kSqlNomeArquivo);
    // The name keeps its blanks; the extension is taken from the trimmed path.
    q.Param("ARQUIVO").SetAsString(utf8::UpperAscii(SemPasta(NomeArquivo)));
    q.Param("EXTENSAO").SetAsString(utf8::Left(utf8::UpperAscii(Extensao(utf8::Trim(NomeArquivo))), 10));
    q.Param("BANCO").SetAsFloat(Banco);
    q.Param("SEQ_CONTA").SetAsFloat(conta);
    return q.Abre();
}

bool TF_ArquivoRetornoDetalhe::ValidaPrefixoExtensaoConta(double ContaCorrente) {
    if (ContaCorrente <= 0) return false;
    retorno::Consulta q(kSqlValidaConta);
    q.Param("CONTA").SetAsFloat(ContaCorrente);
    if (!q.Abre()) return true;
    return q.Campo("VALIDA").AsFloat() == 1;
}

int TF_ArquivoRetornoDetalhe::TrocaInstrucaoRetorno(int Instrucao, int Banco) {
    return static_cast<int>(retorno::CacheConsultas::Lembrada(retorno::sql::kTrocaInstrucao, Instrucao, Banco, [&] {
                                retorno::Consulta q(retorno::sql::kTrocaInstrucao);
                                q.Param("BANCO").SetAsInteger(Banco);
                                q.Param("INSTRUCAO").SetAsInteger(Instrucao);
                                if (!q.Abre()) return data::Variant(-1LL);
                                return data::Variant(static_cast<long long>(q.Campo("INSTRUCAO_RETORNO").AsInteger()));
                            }).AsInteger());
}

int TF_ArquivoRetornoDetalhe::InstrucaoLiquidaTitulo(int Ocorrencia, int Banco) {
    if (Ocorrencia <= 0 || Banco <= 0) return 0;
    return static_cast<int>(retorno::CacheConsultas::Lembrada(retorno::sql::kLiquidaTitulo, Ocorrencia, Banco, [&] {
                                retorno::Consulta q(retorno::sql::kLiquidaTitulo);
                                q.Param("BANCO").SetAsInteger(Banco);
                                q.Param("OCORRENCIA").SetAsInteger(Ocorrencia);
                                if (!q.Abre()) return data::Variant(0LL);
                                return data::Variant(static_cast<long long>(q.Campo("LIQUIDA_TITULO").AsInteger()));
                            }).AsInteger());
}

void TF_ArquivoRetornoDetalhe::ParametrosRetornoBanco(double& ContaCorrente,
                                                      std::string& RetornoCobrancaEletronica,
                                                      double Banco, double NumeroConta) {
    retorno::Consulta q(SqlParametrosRetorno());
    q.Param("BANCO").SetAsFloat(Banco);
    q.Param("NUMERO_CONTA").SetAsFloat(NumeroConta);
    if (!q.Abre()) {
        ContaCorrente = 0;
        RetornoCobrancaEletronica.clear();
        return;
    }
    RetornoCobrancaEletronica = std::string(utf8::Trim(q.Campo("RETORNO_COBRANCA_ELETRONICA").AsString()));
    ContaCorrente = q.Campo("SEQUENCIAL_CONTA_CORRENTE").AsFloat();
}

int TF_ArquivoRetornoDetalhe::Mensagem(std::string_view Texto, unsigned char Tipo) {
    return MensagemFormulario(Texto, Tipo);
}

}  // namespace korva
