/*
 * Imports a CNAB 400 (or 444) return file into cdsRetorno, one row per detail record.
 * ImportaRetorno400 checks the file name, opens the file and stops early for layout items it does
 * not read; it then fills the file-wide state, Arquivo400, from an optional pre-scan for the
 * account record and from each "02" header line as reading passes it. Each detail line goes, with
 * that state, to ImportaRegistro as a Registro; it appends the row, fills it in a fixed order and
 * posts it. The layout, Retorno400, chooses columns, flags and hooks, and LeRegistros handles
 * lengths, repeats, the guard and the closing warning.
 */
#include "retorno/importador400.h"

#include <algorithm>
#include <exception>
#include <map>
#include <string>

#include "platform/base/format.h"
#include "platform/base/errors.h"
#include "platform/base/utf8.h"
#include "platform/data/dataset.h"
#include "platform/ui/controls.h"
#include "retorno/consulta.h"
#include "retorno/importador.h"

namespace korva::retorno {
namespace {

// Finds the title only while it is open (no DATA_BAIXA) and belongs to the session's company; a
// null or zero :BANCO accepts any bank, and any other value must match the title's bank or its
// correspondent bank.
constexpr std::string_view kSqlTituloAberto = R"(SELECT /*PRG #7885*/ T.SEQUENCIAL_TITULO_RECEBER
  FROM KORVA_FIN.TITULO_RECEBER T
 WHERE T.SEQUENCIAL_TITULO_RECEBER = :CHAVE
   AND T.DATA_BAIXA IS NULL
   AND T.CODIGO_EMPRESA = KORVA.PKG_KORVA.Get_Empresa
   AND (NVL(:BANCO, 0) = 0 OR T.CODIGO_BANCO = :BANCO OR T.BANCO_CORRESPONDENTE = :BANCO))";

// The title a file names by its key, when it is an open title of the
// session's company and of the bank (0: any bank).
double TituloAbertoDaEmpresa(double chave, int banco) {
    // A key of zero or below is never looked up: the result is 0, "no title", without running the
    // query.
    if (chave <= 0) return 0;
    Consulta q(kSqlTituloAberto);
    q.Param("CHAVE").SetAsFloat(chave);
    q.Param("BANCO").SetAsFloat(banco);
    return q.Abre() ? q.Campo("SEQUENCIAL_TITULO_RECEBER").AsFloat() : 0;
}

// `tipos` is a set of record-type characters, matched against the line's first character after
// trimming. With tipos "17", a line starting "7" is a detail and one starting "9" is not; a line
// starting with a blank trims to nothing and is never a detail.
bool EhDetalhe(std::string_view linha, std::string_view tipos) {
    const std::string_view tipo = utf8::Trim(utf8::Left(linha, 1));
    return tipo.size() == 1 && tipos.find(tipo[0]) != std::string_view::npos;
}

// Steps of one detail record, in the order every CNAB 400 importer keeps: the
// account lookup takes the title found, the reasons read the occurrence
// already written, the completion needs every column above, the liquidation
// test reads the occurrence back from the row.
void ImportaRegistro(Registro& r) {
    const Retorno400& l = r.leiaute;
    TF_ArquivoRetornoDetalhe& f = r.form;
    data::DataSet& ds = *f.cdsRetorno;
    const std::string_view linha = r.linha;

    // The row stays open from here until the Post below, and every field in between is written
    // into it.
    ds.Append();
    switch (l.codigo_empresa) {
    case CodigoEmpresa::Limpa:
        ds.FieldByName("CODIGO_EMPRESA_BANCO").Clear();
        break;
    case CodigoEmpresa::Numero:
        // A code the row cannot keep exactly stays as appended, and the
        // record goes on: the code only informs, the lookups read the text.
        try {
            ds.FieldByName("CODIGO_EMPRESA_BANCO")
                .SetAsFloat(NumeroExato(linha, l.codigo_empresa_coluna, "Código da empresa"));
        } catch (const ConversionError& e) {
            RegistraNoLog(f, l.procedimento, r.numero_linha, "CODIGO_EMPRESA_BANCO não gravado", LogText(e));
        }
        break;
    case CodigoEmpresa::NaoGrava:
        break;
    }
    const std::string identificacao =
        l.identificacao_fixa.empty() ? Texto(linha, l.identificacao) : std::string(l.identificacao_fixa);
    if (l.grava_identificacao) ds.FieldByName("IDENTIFICACAO_EMPRESA").SetAsString(identificacao);
    // With grava_identificacao also set, the number replaces the text written just above. When the
    // conversion fails, the text stays.
    if (l.identificacao_numero) {
        // Like the company code: a number the row cannot keep exactly is not
        // written, and the record goes on; the account lookup reads the text.
        try {
            ds.FieldByName("IDENTIFICACAO_EMPRESA")
                .SetAsFloat(NumeroExato(linha, l.identificacao, "Identificação da empresa"));
        } catch (const ConversionError& e) {
            RegistraNoLog(f, l.procedimento, r.numero_linha, "IDENTIFICACAO_EMPRESA não gravado", LogText(e));
        }
    }
    ds.FieldByName("SEU_NUMERO").SetAsString(Texto(linha, l.seu_numero));

    const double chave_titulo = Chave(linha, l.chave_titulo);
    const std::string nosso_numero = Texto(linha, l.nosso_numero);
    if (l.nosso_numero_correspondente.Existe())
        ds.FieldByName("NOSSO_NUMERO_CORRESPONDENTE").SetAsString(Texto(linha, l.nosso_numero_correspondente));
    ds.FieldByName("NOSSO_NUMERO").SetAsString(nosso_numero);

    bool chave_recusada = false;
    switch (l.busca_titulo) {
    case BuscaTitulo::Localiza:
        // If the first lookup finds nothing, a second nosso número column is tried. With
        // nosso_numero_da_segunda, the row keeps the second number even when that lookup also
        // finds nothing.
        r.titulo = f.LocalizaTitulo(nosso_numero, l.bancos.titulo, chave_titulo, r.arquivo.conta_titulo);
        if (r.titulo == 0 && l.nosso_numero_segunda.Existe()) {
            const std::string segundo = Texto(linha, l.nosso_numero_segunda);
            if (l.nosso_numero_da_segunda) ds.FieldByName("NOSSO_NUMERO").SetAsString(segundo);
            r.titulo = f.LocalizaTitulo(segundo, l.bancos.titulo, 0, r.arquivo.conta_titulo);
        }
        break;
    case BuscaTitulo::ChaveDoArquivo:
        r.titulo = TituloAbertoDaEmpresa(chave_titulo, l.bancos.titulo);
        // Only a nonzero number in the key column counts as refused, so a blank or zero key leaves
        // no note in OBS_IMPORTACAO.
        chave_recusada = r.titulo == 0 && Numero(linha, l.chave_titulo) != 0;
        break;
    case BuscaTitulo::Identificador:
        r.titulo = f.LocalizaTituloPorIdentificador(l.bancos.titulo, Chave(linha, l.identificador_titulo));
        // Fallback when the identifier finds nothing: nosso número alone, with no key and no
        // account.
        if (r.titulo == 0) r.titulo = f.LocalizaTitulo(nosso_numero, l.bancos.titulo, 0, 0);
        break;
    }
    ds.FieldByName("SEQUENCIAL_TITULO_RECEBER").SetAsFloat(r.titulo);

    // The wallet as the row keeps it is the one the account lookup gets.
    double carteira = 0;
    if (l.carteira.Existe()) {
        data::Field& coluna = ds.FieldByName("CARTEIRA_BANCO");
        coluna.SetAsFloat(Numero(linha, l.carteira));
        // Read back from the field, so the lookup gets the wallet exactly as the row stores it.
        carteira = coluna.AsFloat();
    }
    // Stays 0 unless the account lookup sets it. It chooses the credit column below and triggers
    // the pledged-account override.
    r.caucionada = 0;
    if (l.localiza_conta) {
        r.conta = Chave(linha, l.chave_conta);
        const double numero_conta =
            l.conta_arquivo.Existe() ? r.arquivo.numero_conta : Numero(linha, l.numero_conta);
        f.LocalizaContaCorrente(identificacao, r.conta, l.bancos.conta, numero_conta, r.titulo,
                                r.conta_original, r.caucionada, carteira);
        ds.FieldByName("SEQUENCIAL_CONTA_CORRENTE").SetAsFloat(r.conta);
        ds.FieldByName("SEQUENCIAL_CONTA_ORIGINAL").SetAsFloat(r.conta_original);
    }

    ds.FieldByName("CODIGO_OCORRENCIA").SetAsFloat(Numero(linha, l.ocorrencia));

    data::Field& movimento = ds.FieldByName("DATA_MOVIMENTO");
    GravaData(movimento, Bruto(linha, l.data_ocorrencia), FormatoData::DDMMAA, l.data_ocorrencia);
    // A null occurrence date stays null: never day 0 of the date system.
    if (l.data_operacao) ds.FieldByName("DATA_OPERACAO").SetValue(movimento.Value());
    if (l.data_operacao_se_data && !movimento.IsNull()) ds.FieldByName("DATA_OPERACAO").SetValue(movimento.Value());

    if (l.despesa.Existe()) {
        data::Field& despesa = ds.FieldByName("VALOR_DESPESA");
        despesa.SetAsFloat(Valor(linha, l.despesa));
        if (l.despesa_soma.Existe()) despesa.SetAsFloat(despesa.AsFloat() + Valor(linha, l.despesa_soma));
    } else if (l.despesa_zero) {
        ds.FieldByName("VALOR_DESPESA").SetAsFloat(0);
    }
    if (l.desconto.Existe())
        ds.FieldByName("VALOR_DESCONTO").SetAsFloat(Valor(linha, l.desconto) + Valor(linha, l.desconto_soma));
    // For example, a paid amount of 100.00 with an expense of 2.50 gives 102.50. An expense of
    // zero or below adds nothing.
    double pago = Valor(linha, l.valor_pago);
    if (l.pago_com_despesa) {
        const double despesa = ds.FieldByName("VALOR_DESPESA").AsFloat();
        if (despesa > 0) pago += despesa;
    }
    ds.FieldByName("VALOR_PAGO").SetAsFloat(pago);
    if (l.encargos.Existe()) ds.FieldByName("VALOR_ENCARGOS").SetAsFloat(Valor(linha, l.encargos));

    // A pledged account reads its own credit column when the layout has one.
    const Coluna coluna_credito =
        r.caucionada == 1 && l.credito_caucionada.Existe() ? l.credito_caucionada : l.credito;
    std::string credito = Texto(linha, coluna_credito);
    Coluna origem = coluna_credito;
    // An all-zero credit date falls back to the occurrence date, and `origem` then names that
    // column instead.
    if (credito == "000000" && l.credito_zeros_ocorrencia) {
        credito = Texto(linha, l.data_ocorrencia);
        origem = l.data_ocorrencia;
    }
    const bool do_cabecalho = credito.empty() && l.credito_do_cabecalho;
    // An empty credit column takes the date of the last "02" header line read before this record.
    if (do_cabecalho) credito = r.arquivo.credito_cabecalho;
    data::Field& data_credito = ds.FieldByName("DATA_CREDITO");
    // Precedence: credito_movimento beats everything. A header date is cleared first, so a header
    // that does not parse leaves the credit date null.
    if (l.credito_movimento) {
        data_credito.SetValue(movimento.Value());
    } else if (do_cabecalho) {
        data_credito.Clear();
        if (auto d = DataDoCabecalho(credito, l.formato_credito)) data_credito.SetAsDateTime(*d);
    } else {
        GravaData(data_credito, credito, l.formato_credito, origem);
    }
    // Applied after the choice above: a pledged account is credited on the occurrence date, else
    // on the header's date. When neither exists, the date chosen above stays.
    if (l.caucionada_movimento_ou_cabecalho && r.caucionada == 1) {
        if (!movimento.IsNull()) {
            data_credito.SetValue(movimento.Value());
        } else if (auto d = DataDoCabecalho(r.arquivo.credito_cabecalho, FormatoData::DDMMAA)) {
            data_credito.SetAsDateTime(*d);
        }
    }

    data::Field& motivo = ds.FieldByName("MOTIVO_REJEICAO");
    if (l.motivos.forma == FormaMotivo::Nenhuma) {
        motivo.Clear();
    } else if (l.motivos.forma == FormaMotivo::Vazio) {
        motivo.SetAsString("");
    } else {
        // Read back from the row, so the reasons decode the occurrence as it was stored.
        const int ocorrencia = static_cast<int>(ds.FieldByName("CODIGO_OCORRENCIA").AsFloat());
        motivo.SetAsString(DecodificaMotivos(l.motivos, linha, ocorrencia));
    }
    ds.FieldByName("LINHA").SetAsFloat(Numero(linha, l.linha));
    // The layout's own columns come after all the standard ones and before the completion, which
    // then sees them.
    if (l.le_colunas) l.le_colunas(r);

    f.PreencheDetalheRetorno(true, true, r.conta, r.conta_original, r.titulo, true, true, true);
    // Added to whatever note the completion wrote, separated by one space.
    if (chave_recusada) {
        // The completion noted the row as without a title; the key the file
        // gave is named so that the user can trace it.
        data::Field& obs = ds.FieldByName("OBS_IMPORTACAO");
        std::string nota = obs.AsString();
        if (!nota.empty()) nota += ' ';
        obs.SetAsString(nota + "Chave Tít(" + fmt::FloatToStr(Numero(linha, l.chave_titulo)) +
                        ") do arquivo não é de um título em aberto da empresa neste banco.");
    }

    ds.FieldByName("EXECUTA_RET_INSTRUCAO").SetAsInteger(1);
    const int ocorrencia = static_cast<int>(ds.FieldByName("CODIGO_OCORRENCIA").AsInteger());
    // An explicit list of liquidating occurrences replaces the form's own test. Without a list,
    // the form's InstrucaoLiquidaTitulo decides, and any result above zero liquidates.
    const bool liquida =
        l.ocorrencias_liquidam.empty()
            ? f.InstrucaoLiquidaTitulo(ocorrencia, l.bancos.liquidacao) > 0
            : std::find(l.ocorrencias_liquidam.begin(), l.ocorrencias_liquidam.end(), ocorrencia) !=
                  l.ocorrencias_liquidam.end();
    if (liquida) ds.FieldByName("EXECUTA_MOV_BANCARIO").SetAsInteger(1);
    ds.Post();

    if (l.apos_gravar) {
        // The row is posted and stays; a failure here is only logged.
        try {
            l.apos_gravar(r);
        } catch (const DatabaseUnavailable&) {
            // Passed on so that the per-record guard ends the whole import instead of logging and
            // going on.
            throw;
        } catch (const std::exception& e) {
            RegistraNoLog(f, l.procedimento, r.numero_linha, "registro gravado, falha depois dele", LogText(e));
        }
    }
}

}  // namespace

void ImportaRetorno400(TF_ArquivoRetornoDetalhe** form, const Retorno400& l) {
    TF_ArquivoRetornoDetalhe& formulario = FormularioRetorno(form);
    VerificaNomeArquivo(formulario, l.bancos.arquivo, l.msg_nome_arquivo, l.msg_verifique);
    const TextFileReader arquivo = AbreArquivoRetorno(formulario);

    // The name check and the file read come first, so a refused name or an unreadable file stops
    // even an item that reads nothing.
    const int item = formulario.rgLayout->ItemIndex();
    if (item == kLayoutCNAB240Febraban) {
        // A CNAB 240 item ends here with the layout's warning, and no row is read.
        formulario.Mensagem(l.msg_layout, kMensagemAdvertencia);
        return;
    }
    // The 444 item is read only when the layout reads that form; any other item returns without a
    // warning.
    if (item != kLayoutCNAB400 && !(item == kLayoutCNAB444 && l.le_cnab444)) return;

    Arquivo400 estado;
    if (l.conta_arquivo.Existe()) {
        // The last such record wins, wherever it stands in the file.
        for (std::size_t i = 0; i < arquivo.LineCount(); ++i) {
            const std::string linha = arquivo.Line(i);
            if (EhDetalhe(linha, l.tipo_conta_arquivo)) estado.numero_conta = Numero(linha, l.conta_arquivo);
        }
    }
    // A hook that returns false ends the import before any record, so no closing warning is shown.
    if (l.antes_dos_registros && !l.antes_dos_registros(formulario, estado)) return;

    // No `alcance` is set: a line shorter than 400 characters is dropped, not padded.
    const FormaRegistros forma{
        // Both items read both forms: the 444 one only adds a key after 400.
        .tamanho = 400,
        .tamanho_longo = l.le_cnab444 ? 444u : 0u,
        .detalhe = [&l](std::string_view linha) { return EhDetalhe(linha, l.tipos_detalhe); },
        .trailer = [](std::string_view linha) { return utf8::Trim(utf8::Left(linha, 1)) == "9"; },
    };
    LeRegistros(form, arquivo, l.procedimento, forma,
                [&](TF_ArquivoRetornoDetalhe& f, std::string_view linha, int numero_linha) {
                    // Non-detail lines also reach here, in file order, so each record sees the
                    // credit date of the last "02" header line before it.
                    if (l.cabecalho_credito.Existe() && utf8::Trim(utf8::Left(linha, 2)) == "02")
                        estado.credito_cabecalho = Texto(linha, l.cabecalho_credito);
                    if (!EhDetalhe(linha, l.tipos_detalhe)) return;
                    Registro r{.form = f, .leiaute = l, .arquivo = estado, .linha = linha, .numero_linha = numero_linha};
                    ImportaRegistro(r);
                });
}

}  // namespace korva::retorno
