/*
 * Holds the steps that the SPED runs share: checking the choices, reading the registry tables,
 * reading the NFC-e files and saving the finished file. A step builds a Consulta, le() opens it
 * and hands the rows to a treatment that fills execucao(), and the Lido it returns tells the step
 * whether to go on. Messages pass through avisa, which keeps them in m_resultado and shows them to
 * the observer. gera() clears, checks and then executes; the store must be read before the partner
 * and product reads, which need its CNPJ or code. termina() ends the reading and fecha() drops the
 * reader.
 */
#include "sped/execucao/GeracaoSped.h"

#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"
#include "platform/db/SemConexao.h"
#include "platform/fiscal/Documentos.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Texto.h"
#include "sped/execucao/comum/NfceSped.h"
#include "sped/execucao/comum/dados/NotasSql.h"
#include "sped/txt/DOVaSpedArquivo.h"
#include "sped/txt/SpedPasta.h"

#include <QDate>
#include <QDir>
#include <algorithm>
#include <malloc.h>

namespace sped::execucao
{
using namespace sped::geracao;

namespace
{
// One row is expected; with more, the lowest id_param decides.
const QString SqlParam =
    QStringLiteral("SELECT tipo_busca, pref_suf, tipo_pasta, pasta_busca FROM public.param_nfce ORDER BY id_param "
                   "LIMIT 1");
const QString SqlContador = QStringLiteral(
    "SELECT cnpj_cpf, tipo_id, nome, endereco, numero, complemento, bairro, cidade, estado, cep, cod_uf, cod_mun, "
    "fones, crc, id, email FROM public.contador WHERE id = 1");
const QString SqlLoja = QStringLiteral(
    "SELECT id_loja, cnpj, inscricao, razao_soc, fantasia, endereco, numero, complemen, bairro, cidade, uf, cep, "
    "fone, cod_uf, cod_mun, regime, email FROM public.lojas WHERE id_loja = :loja");
// The month's items of the store, of every entry kind, but for the store's own notes.
const QString FiltroItens =
    QStringLiteral("i.recebimento BETWEEN :ini AND :fim AND i.loja = :loja AND i.cnpj IS DISTINCT FROM :cnpjloja");
// The items of register 0200: those of every note the file reads, the store's own issued notes included, so each
// C170 finds its product. Each product is taken once before its joins (its lowest barcode), not once per item row.
const QString FiltroItensProdutos = QStringLiteral("i.recebimento BETWEEN :ini AND :fim AND i.loja = :loja");
// The partners of the month's notes: the issuers of received notes and the recipients of the store's own.
const QString Sql0150 =
    QStringLiteral(
        "SELECT n.cnpj, f.inscricao, f.razaosocial, f.endereco, f.numero, f.complemento, f.bairro, f.cidade, f.estado, "
        "f.cep, f.cod_mun, f.tipo_id, f.cod_uf FROM (SELECT n.cnpj FROM public.nota n WHERE %1 "
        "AND n.cnpj IS DISTINCT FROM :cnpjloja UNION SELECT chave_parceiro(d.cnpj_dest) FROM public.nota n JOIN %2 d "
        "ON d.chave = n.chave_nfe WHERE %1 AND n.cnpj = :cnpjloja) n "
        "LEFT JOIN public.fornecclientes f ON f.id_cnpj = n.cnpj ORDER BY n.cnpj")
        .arg(FiltroNotas, Destinatarios);
// A product counts as missing when it has no catalog row or when its description is empty. Items
// without a product code are forgiven only on notes of type S; on others they come back as a row
// with an empty code.
const QString SqlNaoCad =
    QStringLiteral("SELECT i.id_prod FROM public.nota_items i LEFT JOIN public.produtos p ON p.id_produto = i.id_prod "
                   "WHERE %1 AND NOT (i.id_prod IS NULL AND i.tipo_nf = 'S') GROUP BY i.id_prod, p.descricao HAVING "
                   "coalesce(p.descricao, '') = '' ORDER BY i.id_prod")
        .arg(FiltroItens);
// DISTINCT ON keeps the first row of each id_prod, so ORDER BY must start with id_prod, and the
// ean after it selects the lowest barcode. The left joins keep products that have no catalog row,
// fiscal profile or barcode.
const QString Sql0200 =
    QStringLiteral(
        "SELECT DISTINCT ON (i.id_prod) e.ean, i.id_prod, p.descricao, p.ncm, p.cest, p.classificacao, f.icms, "
        "p.espec_produto, p.cst_piscofins, f.cst, f.cred_icms, f.redbc, f.fecp FROM (SELECT DISTINCT i.id_prod "
        "FROM public.nota_items i WHERE %1 AND i.id_prod IS NOT NULL) i "
        "LEFT JOIN public.produtos p ON p.id_produto = i.id_prod "
        "LEFT JOIN public.perfil_fiscal f ON f.id_perfil_fiscal = p.perfil_fiscal "
        "LEFT JOIN public.ean e ON e.id_prod = i.id_prod ORDER BY i.id_prod, e.ean")
        .arg(FiltroItensProdutos);
// Counts item rows, not notes: a note with three items and one with none give 4, since the left
// join keeps the empty one. A count returns a row even for an empty month.
const QString SqlConta =
    QStringLiteral(
        "SELECT count(*) AS nreg FROM public.nota n LEFT JOIN public.nota_items i ON n.id_nf = substr(i.id_nfi, 1, 26) "
        "WHERE %1")
        .arg(FiltroNotas);

// The store's own notes of the month cancelled at the authority (their entries are gone from nota).
const QString SqlCanceladas = QStringLiteral("SELECT tpnf, modelo, serie, nota, chave_nfe FROM public.nota_cancelada "
                                             "WHERE recebimento BETWEEN :ini AND :fim AND loja = :loja ORDER BY id_nf");

// The title of the notice of a database out of reach (db::SemConexao), as the windows give it.
const QString TituloConexao = QStringLiteral("Conexão com Banco");

const QString Sublinhado = QStringLiteral("_______________...");

// Register 0200 takes a barcode only when it is a GTIN (8, 12, 13 or 14 digits with a right check digit); an
// internal code or a broken barcode leaves the field empty.
QString gtin(const QString &lido)
{
    // An empty text passes the digits test but fails on its length, so it also gives an empty
    // field.
    const QString ean = lido.trimmed();
    const bool digitos = std::all_of(ean.begin(), ean.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!digitos || (ean.size() != 8 && ean.size() != 12 && ean.size() != 13 && ean.size() != 14))
        return {};
    // All lengths are padded to 14 so one check digit rule serves them: 12345670 becomes
    // 00000012345670, its first 13 digits give 0, which matches the last digit, and the barcode is
    // returned as it was read, without the padding.
    const QString cheio = texto::ZeroEsquerda(ean, 14);
    return cheio.right(1) == fiscal::Dv_Ean(cheio.left(13)) ? ean : QString();
}

// False for an empty text and for 000, true for 0010. Expects digits only, as any other character
// would count as above zero.
bool acimaDeZero(const QString &digitos)
{
    return std::any_of(digitos.begin(), digitos.end(), [](QChar c) { return c != u'0'; });
}
} // namespace

// A missing observer is replaced by the quiet one, so the steps call m_acompanhamento without
// testing it. The context is kept by reference and must outlive the run.
GeracaoSped::GeracaoSped(ContextoSped &contexto, Acompanhamento *acompanhamento)
    : m_contexto(contexto), m_acompanhamento(acompanhamento ? acompanhamento : &m_quieto)
{
}

GeracaoSped::~GeracaoSped() = default;

// Turns the chosen store, month and year into the texts the run works with: month 2 of 2024 gives
// 01/02/2024 to 29/02/2024. The version comes from the entry of anos() that starts with the year,
// the last one if several do; without such an entry it keeps its default.
ParametrosSped GeracaoSped::doMes(const QString &loja, int mes, int ano) const
{
    ParametrosSped p;
    p.loja = loja;
    p.mes = mes;
    p.ano = QString::number(ano);
    p.nomeMes = texto::VetMeses().value(mes - 1);
    const QString mm = texto::ZeroEsquerda(QString::number(mes), 2);
    p.inicio = QStringLiteral("01/") + mm + u'/' + p.ano;
    // DevolveDiaMes expects the month with a leading slash, as in /02/2024, because it puts the
    // day directly before it.
    p.fim = DevolveDiaMes(u'/' + mm + u'/' + p.ano) + u'/' + mm + u'/' + p.ano;
    for (const QString &item : anos())
        if (item.startsWith(p.ano))
            p.versao = versaoDoAno(item);
    return p;
}

QString GeracaoSped::DevolveDiaMes(const QString &mesAno)
{
    // Tries days from the longest month down and takes the first that forms a real date: for
    // /02/2023, 31, 30 and 29 fail and 28 is returned. A text that forms no date at all falls
    // through to 31.
    for (const char *dia : {"31", "30", "29", "28", "27"})
        if (QDate::fromString(QString::fromLatin1(dia) + mesAno, QStringLiteral("dd/MM/yyyy")).isValid())
            return QString::fromLatin1(dia);
    return QStringLiteral("31");
}

// A refused check still ends the reading and returns the result, whose notices say why. Past the
// checks, executa() is responsible for the rest.
Resultado GeracaoSped::gera()
{
    limpa();
    if (!confere())
    {
        termina();
        return m_resultado;
    }
    return executa();
}

void GeracaoSped::inicia()
{
    // Starts from an empty result, so notices and findings of an earlier run are not carried over,
    // then copies the chosen store and period to where the queries look for them.
    m_resultado = {};
    auto &e = execucao();
    e.pLoja = parametros.loja;
    e.pDt_Ini = parametros.inicio;
    e.pDt_Fim = parametros.fim;
}

bool GeracaoSped::cancelado()
{
    // Once the answer was yes it stays so: the observer is not asked again, and later steps see
    // the same cancellation.
    if (!m_resultado.cancelado && m_acompanhamento->cancelado())
        m_resultado.cancelado = true;
    return m_resultado.cancelado;
}

void GeracaoSped::etapa(const QString &texto)
{
    m_acompanhamento->etapa(texto);
}

void GeracaoSped::avisa(const QString &texto, const QString &titulo)
{
    // Kept in the result as well as shown, so a run without an observer still returns its messages
    // in order.
    m_resultado.avisos.append({texto, titulo});
    m_acompanhamento->aviso({texto, titulo});
}

void GeracaoSped::para(std::initializer_list<std::pair<QString, QString>> mensagens)
{
    // Shows the messages in the order given. It returns nothing, so callers that stop write
    // para(...), false to leave with one statement.
    for (const auto &[texto, titulo] : mensagens)
        avisa(texto, titulo);
}

void GeracaoSped::falhou(const std::exception &e)
{
    // A database error carries its text in message(); any other exception gives what(), read as
    // UTF-8.
    const auto *dbe = dynamic_cast<const db::DbError *>(&e);
    m_resultado.erro = dbe ? dbe->message() : QString::fromUtf8(e.what());
    m_acompanhamento->falha(e);
}

void GeracaoSped::balanco(Money saldo, const QString &recolher, const QString &transportar)
{
    const Money zero;
    // The sign only chooses the caption and the amount is shown positive: a balance of -150.50
    // shows 150.50 after transportar, one of 150.50 or zero uses recolher.
    const Money absoluto = saldo < zero ? -saldo : saldo;
    const QString valor = br::formatFloat(QStringLiteral("###,###,##0.00"), absoluto);
    etapa((saldo < zero ? transportar : recolher) + valor);
}

void GeracaoSped::configura(TDOVaSPEDArquivo &componente)
{
    componente.SetDelimitador(QStringLiteral("|"));
    componente.SetTrimString(true);
    componente.SetReplaceDelimitador(false);
    componente.SetCurMascara(QStringLiteral("#0.00"));
    // Each finding of the component goes to this run's result. The handler holds this, so the
    // component must not report after the run is gone.
    componente.SetOnError([this](const QString &texto) { m_resultado.ocorrencias.append(texto); });
}

void GeracaoSped::faltasDeCadastro(QStringList &faltas)
{
    // These are registry gaps, not errors of writing: they are added to the findings and do not
    // stop the file.
    if (execucao().pC_EMAIL.trimmed().isEmpty())
        faltas << QStringLiteral("Dados do Contador: o e-mail do contador está vazio (registro 0100, campo EMAIL, "
                                 "obrigatório). Informe-o no programa Dados do Contador.");
    faltas << execucao().participantesInvalidos;
}

// Sets the period and the file name on the component, lets salva write, and reports the outcome.
// An exception from salva leaves before m_resultado.arquivo is set, so a path there means that the
// writing came to its end.
void GeracaoSped::gravaArquivo(TDOVaSPEDArquivo &c, const std::function<void()> &salva, const QString &prefixo,
                               const QString &statusAntes)
{
    const auto &e = execucao();
    m_acompanhamento->gravando();
    c.SetLinhasBuffer(2000);
    // A date that cannot be read becomes an invalid QDate and is passed on to the component as
    // such.
    c.SetDT_INI(br::parseDate(e.pDt_Ini).value_or(QDate()));
    c.SetDT_FIN(br::parseDate(e.pDt_Fim).value_or(QDate()));
    QDir().mkpath(sped::pastaSped());
    if (!statusAntes.isEmpty())
        etapa(statusAntes);
    // The year is cut from the start date: in 01/02/2024, mid(6, 4) is 2024. The name then joins
    // prefix, month name, year and the digits of the store's CNPJ, so a second run for the same
    // store and month has the same name.
    c.SetArquivo(prefixo + parametros.nomeMes + u'-' + parametros.inicio.mid(6, 4) + u'_' +
                 texto::So_NumerosT(e.p_Cnpj) + QStringLiteral(".Txt"));
    c.SetPath(sped::pastaSped());
    salva();
    m_resultado.arquivo = c.Path() + c.Arquivo();
    etapa(QStringLiteral("Gerado: ") + m_resultado.arquivo);
    QStringList faltas;
    faltasDeCadastro(faltas);
    // Built after the writing, when the component has added its own findings; the registry gaps
    // are placed before them.
    m_resultado.ocorrencias = faltas + m_resultado.ocorrencias;
    avisa(QStringLiteral("Fim de Processamento"), QStringLiteral("Sped"));
    if (!m_resultado.ocorrencias.isEmpty())
        m_acompanhamento->ocorrencias(m_resultado.ocorrencias, c.Path());
}

QString GeracaoSped::depoisDosDoisPontos(const QString &item, int tamanho)
{
    // Skips the colon and the one character after it: for Loja: 01 with length 2 the colon is at 4
    // and the text from 6 is 01. Without a colon the answer is empty.
    const int p = item.indexOf(u':');
    return p < 0 ? QString() : item.mid(p + 2, tamanho);
}

LeituraSped &GeracaoSped::leituras()
{
    // The reader is made at first use, on the context's connection, and made again if fecha()
    // dropped it.
    if (!m_leituras)
        m_leituras = std::make_unique<LeituraSped>(m_contexto.conexao());
    return *m_leituras;
}

void GeracaoSped::termina()
{
    // Ends the reading but keeps the reader for the next run. Without a reader there is nothing to
    // end, and none is created for it.
    if (m_leituras)
        m_leituras->termina();
    // The month's rows and registers were freed across the read's threads, leaving free pages in every heap they
    // touched: handed back, so the next run starts from the program's own size rather than this run's peak.
    malloc_trim(0);
}

void GeracaoSped::fecha()
{
    m_leituras.reset();
}

QString GeracaoSped::periodoIni() const
{
    return texto::StrToDataInv(parametros.inicio);
}
QString GeracaoSped::periodoFim() const
{
    return texto::StrToDataInv(parametros.fim);
}
// The notes keep the issuer's CNPJ as digits.
QString GeracaoSped::cnpjLoja() const
{
    // tratamentoLoja stores p_Cnpj with its mask, so the mask is removed for the comparison. It is
    // useful only after leLoja. The cast is there because execucao() is not const.
    return texto::So_NumerosT(const_cast<GeracaoSped *>(this)->execucao().p_Cnpj);
}
LeituraSped::Binds GeracaoSped::periodo()
{
    return {{QStringLiteral("ini"), periodoIni()},
            {QStringLiteral("fim"), periodoFim()},
            {QStringLiteral("loja"), execucao().pLoja}};
}

GeracaoSped::Consulta GeracaoSped::consultaParametros()
{
    return {Leitura::Parametros, QStringLiteral("Param"), SqlParam, {}};
}

GeracaoSped::Consulta GeracaoSped::consultaContador()
{
    return {Leitura::Contador, QStringLiteral("Contador"), SqlContador, {}};
}

GeracaoSped::Consulta GeracaoSped::consultaLoja()
{
    // The store code is text in the run but is bound as a number here, so 01 looks for store 1;
    // the queries over notes bind it as text.
    return {Leitura::Loja, QStringLiteral("Loja"), SqlLoja, {{QStringLiteral("loja"), execucao().pLoja.toInt()}}};
}

GeracaoSped::Consulta GeracaoSped::consultaParticipantes()
{
    auto itens = periodo();
    itens.append({QStringLiteral("cnpjloja"), cnpjLoja()});
    // The first flag has the rows read whole, the second makes an empty answer count as a month
    // without movement, which leParticipantes accepts.
    return {Leitura::Participantes, QStringLiteral("0150"), Sql0150, itens, true, true};
}

GeracaoSped::Consulta GeracaoSped::consultaNaoCadastrados()
{
    auto itens = periodo();
    itens.append({QStringLiteral("cnpjloja"), cnpjLoja()});
    // Without the second flag an empty answer comes back as Nada, which leNaoCadastrados takes as
    // the good case: no product is missing.
    return {Leitura::NaoCadastrados, QStringLiteral("NaoCad"), SqlNaoCad, itens, true};
}

GeracaoSped::Consulta GeracaoSped::consultaProdutos()
{
    return {Leitura::Produtos, QStringLiteral("0200"), Sql0200, periodo(), true, true};
}

GeracaoSped::Consulta GeracaoSped::consultaConta()
{
    return {Leitura::Conta, QStringLiteral("Conta"), SqlConta, periodo(), true};
}

GeracaoSped::Consulta GeracaoSped::consultaCanceladas()
{
    return {Leitura::Canceladas, QStringLiteral("Canceladas"), SqlCanceladas, periodo()};
}

GeracaoSped::Lido GeracaoSped::leituraParametros()
{
    // As in the readers below, the treatment runs only when there is a row, with the first one
    // current, so it can read fields at once.
    return le(consultaParametros(), [this] { return tratamentoParam(); });
}

GeracaoSped::Lido GeracaoSped::leituraContador()
{
    return le(consultaContador(), [this] { return tratamentoContador(); });
}

GeracaoSped::Lido GeracaoSped::leituraLoja()
{
    return le(consultaLoja(), [this] { return tratamentoLoja(); });
}

GeracaoSped::Lido GeracaoSped::leituraParticipantes()
{
    return le(consultaParticipantes(), [this] { return tratamento0150(); });
}

GeracaoSped::Lido GeracaoSped::leituraNaoCadastrados()
{
    return le(consultaNaoCadastrados(), [this] { return tratamentoNaoCad(); });
}

GeracaoSped::Lido GeracaoSped::leituraProdutos()
{
    return le(consultaProdutos(), [this] { return tratamento0200(); });
}

GeracaoSped::Lido GeracaoSped::leituraConta()
{
    return le(consultaConta(), [this] { return tratamentoConta(); });
}

GeracaoSped::Lido GeracaoSped::leituraCanceladas()
{
    return le(consultaCanceladas(), [this] { return tratamentoCanceladas(); });
}

// Runs one query from opening to closing and turns each outcome into a Lido: Falhou when the
// database or the treatment fails, Nada or SemMovimento when there are no rows, otherwise the
// treatment's own answer. Failures are told to the user here, so callers only add what the failure
// means for their step.
GeracaoSped::Lido GeracaoSped::le(const Consulta &c, const std::function<Lido()> &trata)
{
    if (antesDaLeitura)
        antesDaLeitura(c.leitura);
    try
    {
        db::DbConnection &conexao = m_contexto.conexao();
        // The connection is opened on demand, inside the try, so a database out of reach is
        // reported like a query that cannot start.
        if (!conexao.connected())
            conexao.open();
        // a row per partner or product, or a count, over the month's items: taken whole, scanned in parallel
        // when no statement is sorted ahead
        if (c.inteira)
            leituras().abreInteira(c.sql, c.binds);
        else
            leituras().abre(c.sql, c.binds);
    }
    catch (const db::DbError &e)
    {
        // Ends the failed reading first, so the next query does not start on top of it. Only
        // database errors are handled at this point; others leave the method.
        leituras().termina();
        avisa(db::SemConexao, TituloConexao);
        avisa(e.message().trimmed(), QStringLiteral("Banco"));
        return Lido::Falhou;
    }
    Lido resposta = Lido::Nada;
    // Emptied for each read, so an error message cannot name a note from an earlier one.
    m_notaEmLeitura.clear();
    try
    {
        // A treatment is never called on an empty answer. Anything it must reset for an empty
        // month has to be reset by its caller, as leParticipantes does with its lists.
        if (leituras().eof())
            resposta = c.vaziaSemMovimento ? Lido::SemMovimento : Lido::Nada;
        else
            resposta = trata();
        leituras().fecha();
    }
    catch (const std::exception &e)
    {
        // Here any exception counts, since it may come from the treatment and not only from the
        // database. The notices name the query, then the note being read if there is one, then the
        // error text, which also goes to the error log.
        const auto *dbe = dynamic_cast<const db::DbError *>(&e);
        const QString texto = (dbe ? dbe->message() : QString::fromUtf8(e.what())).trimmed();
        leituras().termina();
        avisa(QStringLiteral("Erro de Leitura 2 ") + c.nome + QStringLiteral(" Cheque a Internet/Firewall, por Favor"),
              QStringLiteral("Erro Lendo Tabela"));
        if (!m_notaEmLeitura.isEmpty())
            avisa(m_notaEmLeitura);
        avisa(texto, QStringLiteral("Erro Lendo Tabela"));
        m_contexto.gravaErro(QStringLiteral("Erro GeraSpedFiscal, BuscaSQL"), texto);
        return Lido::Falhou;
    }
    return resposta;
}

GeracaoSped::Lido GeracaoSped::tratamentoParam()
{
    auto &e = execucao();
    auto &q = leituras();
    e.Ptipo_busca = q.texto(QStringLiteral("tipo_busca"));
    e.Ppref_suf = q.texto(QStringLiteral("pref_suf"));
    e.Ptipo_pasta = q.texto(QStringLiteral("tipo_pasta"));
    e.Ppasta_busca = q.texto(QStringLiteral("pasta_busca"));
    // Only a text for display: the scan itself uses the four values stored above. Any tipo_pasta
    // other than 0 or 1 is shown as the third form.
    const QString pasta = e.Ptipo_pasta == u"0"   ? QStringLiteral("Busca na Pasta ")
                          : e.Ptipo_pasta == u"1" ? QStringLiteral("\\cpDDMMAA ")
                                                  : QStringLiteral("\\AMMDD ");
    const QString regra = e.Ptipo_busca == u"0" ? QStringLiteral(" Perfixo: ") : QStringLiteral(" Sufixo: ");
    localXml = e.Ppasta_busca + QStringLiteral("...") + pasta + u' ' + regra + e.Ppref_suf;
    m_acompanhamento->dadosLidos();
    return Lido::Ok;
}

GeracaoSped::Lido GeracaoSped::tratamentoContador()
{
    auto &e = execucao();
    auto &q = leituras();
    // Both documents are emptied first because only one is filled: a tipo_id other than 0 gives a
    // CPF, 0 gives a CNPJ. Otherwise the document of an earlier reading could remain beside the
    // new one.
    e.pC_CPF.clear();
    e.pC_CNPJ.clear();
    if (q.inteiro(QStringLiteral("tipo_id")) != 0)
        e.pC_CPF = texto::So_NumerosT(q.texto(QStringLiteral("cnpj_cpf")));
    else
        e.pC_CNPJ = texto::So_NumerosT(q.texto(QStringLiteral("cnpj_cpf")));
    e.pC_NOME = q.texto(QStringLiteral("nome"));
    e.pC_CRC = q.texto(QStringLiteral("crc"));
    e.pC_CEP = q.texto(QStringLiteral("cep"));
    e.pC_ENDERECO = q.texto(QStringLiteral("endereco"));
    e.pC_NUM = q.texto(QStringLiteral("numero"));
    e.pC_COMPL = q.texto(QStringLiteral("complemento"));
    e.pC_BAIRRO = q.texto(QStringLiteral("bairro"));
    e.pC_FONE = texto::So_NumerosT(q.texto(QStringLiteral("fones")));
    // A phone stored as 0 means none, so the field stays empty.
    if (e.pC_FONE == u"0")
        e.pC_FONE.clear();
    e.pC_EMAIL = q.texto(QStringLiteral("email"));
    // The state code comes before the municipality code; together they need at least 7 characters.
    e.pC_COD_MUN = q.texto(QStringLiteral("cod_uf")) + q.texto(QStringLiteral("cod_mun"));
    // Later checks overwrite earlier ones, so a single complaint is shown: with a short CEP and a
    // short name, only the name is reported. The values are already stored when the reading is
    // refused.
    QString queixa;
    if (e.pC_COD_MUN.size() < 7)
        queixa = QStringLiteral("Código do Estado Município do Contador Inválido");
    if (e.pC_CEP.size() < 8)
        queixa = QStringLiteral("Código de CEP Contador Inválido");
    if (e.pC_NOME.size() < 4)
        queixa = QStringLiteral("Nome Contador Inválido");
    if (e.pC_CPF.size() < 7 && e.pC_CNPJ.size() < 7)
        queixa = QStringLiteral("Cpf / Cnpj Contador");
    if (queixa.isEmpty())
        return Lido::Ok;
    avisa(queixa, QStringLiteral("Contador"));
    return Lido::Recusado;
}

GeracaoSped::Lido GeracaoSped::tratamentoLoja()
{
    auto &e = execucao();
    auto &q = leituras();
    // Zero is what remains for a regime other than 2 or 3, so a rate from an earlier store is not
    // kept.
    e.p_Pis = Money();
    e.p_Cofins = Money();
    loja.codIbge = q.texto(QStringLiteral("cod_uf")) + q.texto(QStringLiteral("cod_mun"));
    e.p_Cnpj = fiscal::mascaraCNPJ(texto::So_NumerosT(q.texto(QStringLiteral("cnpj"))));
    loja.estado = q.texto(QStringLiteral("uf"));
    loja.inscricao = fiscal::mascaraInscricao(q.texto(QStringLiteral("inscricao")), loja.estado);
    loja.razao = q.texto(QStringLiteral("razao_soc"));
    e.p_endereco = q.texto(QStringLiteral("endereco"));
    e.p_numero = q.texto(QStringLiteral("numero"));
    e.p_complemen = q.texto(QStringLiteral("complemen"));
    e.p_bairro = q.texto(QStringLiteral("bairro"));
    e.p_cidade = q.texto(QStringLiteral("cidade"));
    e.p_cep = q.texto(QStringLiteral("cep"));
    e.p_email = q.texto(QStringLiteral("email"));
    e.p_fone = texto::So_NumerosT(q.texto(QStringLiteral("fone")));
    if (e.p_fone == u"0")
        e.p_fone.clear();
    // At most nine digits are converted, which fits an int; a regime without digits becomes 0.
    e.p_Regime = texto::So_NumerosT(q.texto(QStringLiteral("regime"))).left(9).toInt();
    const TaxasSped taxas = m_contexto.taxas();
    if (e.p_Regime == 2)
    {
        e.p_Pis = taxas.pisPresumido;
        e.p_Cofins = taxas.cofPresumido;
    }
    else if (e.p_Regime == 3)
    {
        e.p_Pis = taxas.pisReal;
        e.p_Cofins = taxas.cofReal;
    }
    loja.regime = nomeRegime(e.p_Regime);
    // Told before the checks, so a window can show the data even when they are about to be
    // refused.
    m_acompanhamento->dadosLidos();
    // As with the accountant, the last failing check is the one reported: the state registration
    // comes before all others.
    QString queixa;
    if (loja.codIbge.size() < 7)
        queixa = QStringLiteral("Código do Estado Município Inválido");
    if (e.p_cep.size() < 8)
        queixa = QStringLiteral("Código de CEP Inválido");
    if (loja.razao.size() < 4)
        queixa = QStringLiteral("Razão Social da Loja");
    if (loja.inscricao.size() < 8)
        queixa = QStringLiteral("Inscrição Estadual da Loja");
    if (queixa.isEmpty())
        return Lido::Ok;
    avisa(queixa, QStringLiteral("Dados Loja"));
    return Lido::Recusado;
}

GeracaoSped::Lido GeracaoSped::tratamento0150()
{
    auto &e = execucao();
    auto &q = leituras();
    e.cds.limpa();
    for (; !q.eof(); q.proxima())
    {
        const QString cnpj = q.texto(QStringLiteral("cnpj"));
        // A partner without a name, type or document goes to pMatriz_NaoCli and gets no 0150
        // entry; avisaNaoCadastrados brings that list up later.
        if (q.texto(QStringLiteral("razaosocial")).isEmpty() || q.texto(QStringLiteral("tipo_id")).isEmpty() ||
            cnpj.isEmpty())
        {
            e.pMatriz_NaoCli.append(cnpj);
            continue;
        }
        Participante p;
        p.cod_part = cnpj;
        p.nome = q.texto(QStringLiteral("razaosocial"));
        const QString tipo = q.texto(QStringLiteral("tipo_id")).trimmed();
        // A document that does not hold is noted for the findings, but the partner is still added,
        // since the notes refer to it.
        if (!documentoDoParticipante(p, cnpj, tipo == u"1" || tipo == u"F"))
            e.participantesInvalidos.append(participanteInvalido(cnpj, p.nome));
        const QString ie = texto::So_NumerosT(q.texto(QStringLiteral("inscricao")));
        // A registration made of zeros counts as none and leaves the field empty. Otherwise it
        // takes the form of its state and is reduced to digits again.
        if (acimaDeZero(ie))
            p.ie = texto::So_NumerosT(fiscal::mascaraInscricao(ie, q.texto(QStringLiteral("estado"))));
        p.cod_mun = texto::So_NumerosT(q.texto(QStringLiteral("cod_uf")) + q.texto(QStringLiteral("cod_mun")));
        p.end = q.texto(QStringLiteral("endereco"));
        p.num = q.texto(QStringLiteral("numero"));
        p.complemento = q.texto(QStringLiteral("complemento"));
        p.bairro = q.texto(QStringLiteral("bairro"));
        e.cds.acrescenta(std::move(p));
    }
    return Lido::Ok;
}

GeracaoSped::Lido GeracaoSped::tratamentoNaoCad()
{
    auto &e = execucao();
    auto &q = leituras();
    // Any row here is a product missing from the catalog, so reaching this method already means
    // refusal. All codes are gathered first, so the user gets the whole list at once.
    for (; !q.eof(); q.proxima())
        e.pMatriz_NaoCad.append(q.texto(QStringLiteral("id_prod")));
    avisa(QStringLiteral("ATENÇÃO: Produtos Não Cadastrados no Sped. Procedimento Cancelado"),
          QStringLiteral("Itens Não Cadastrados"));
    return Lido::Recusado;
}

GeracaoSped::Lido GeracaoSped::tratamento0200()
{
    auto &e = execucao();
    auto &q = leituras();
    e.cds1.limpa();
    for (; !q.eof(); q.proxima())
    {
        ProdutoSped p;
        // The code is padded to 14 digits, so product 123 becomes 00000000000123. Both fields hold
        // the same text.
        p.codigo = p.cod_item = texto::ZeroEsquerda(q.texto(QStringLiteral("id_prod")), 14);
        p.cod_barra = gtin(q.texto(QStringLiteral("ean")));
        // Only espec_produto 1 is sold by weight; every other value, an empty one included, counts
        // in units.
        p.unid_inv = q.texto(QStringLiteral("espec_produto")) == u"1" ? QStringLiteral("KG") : QStringLiteral("UN");
        p.tipo_item = tipoItem(q.texto(QStringLiteral("classificacao")));
        p.descr_item = q.texto(QStringLiteral("descricao"));
        // A missing rate stays empty, which differs from a rate of zero. The base reduction below
        // follows the same rule.
        p.aliq_icms = q.nulo(QStringLiteral("icms")) ? QString() : textoCurto(q.dinheiro(QStringLiteral("icms")));
        p.cod_ncm = q.texto(QStringLiteral("ncm"));
        p.cest = q.texto(QStringLiteral("cest"));
        p.cstpis = cstPisCofins(q.texto(QStringLiteral("cst_piscofins")));
        p.cst = q.texto(QStringLiteral("cst"));
        p.cred_icms = q.texto(QStringLiteral("cred_icms"));
        p.redbc = q.nulo(QStringLiteral("redbc")) ? QString() : textoCurto(q.dinheiro(QStringLiteral("redbc")));
        p.fecp = q.dinheiro(QStringLiteral("fecp"));
        e.cds1.acrescenta(std::move(p));
    }
    return Lido::Ok;
}

GeracaoSped::Lido GeracaoSped::tratamentoConta()
{
    const QString n = leituras().texto(QStringLiteral("nreg"));
    // The digits are limited to nine so the conversion cannot overflow; an empty count is taken as
    // 0.
    execucao().pnRegs = n.isEmpty() ? 0 : texto::So_NumerosT(n).left(9).toInt();
    // Nada is the normal answer of this read: the number is in pnRegs, and leConta looks only for
    // Falhou.
    return Lido::Nada;
}

GeracaoSped::Lido GeracaoSped::tratamentoCanceladas()
{
    auto &q = leituras();
    for (; !q.eof(); q.proxima())
    {
        // The key gives the base of the cancelled C100, then the columns of the table replace
        // direction, model, series and number. A tpnf of 0 is an entry, anything else an exit.
        TReg_C100 c = LeitorNfce::c100Cancelado(q.texto(QStringLiteral("chave_nfe")));
        c.ind_oper = q.texto(QStringLiteral("tpnf")) == u"0" ? 0 : 1;
        c.cod_mod = q.texto(QStringLiteral("modelo"));
        c.ser = q.texto(QStringLiteral("serie"));
        c.num_doc = q.texto(QStringLiteral("nota"));
        // Kept aside instead of being delivered at once: if the read fails midway, leCanceladas
        // stops before any of them was handed on.
        m_canceladas.append(std::move(c));
    }
    return Lido::Ok;
}

// ---- the common steps of both runs

bool GeracaoSped::checaLoja()
{
    auto &e = execucao();
    // The choices are tested before the permission, which needs a store to ask about. The first
    // failure ends the check.
    if (e.pLoja.isEmpty())
        return para({{QStringLiteral("Selecione a Loja"), QStringLiteral("Loja")}}), false;
    if (parametros.mes < 1)
        return para({{QStringLiteral("Selecione o mês"), QStringLiteral("Mês")}}), false;
    if (parametros.ano.isEmpty())
        return para({{QStringLiteral("Selecione o Ano"), QStringLiteral("Ano")}}), false;
    if (!m_contexto.usuarioNaLoja(e.pLoja))
    {
        avisa(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + e.pLoja,
              QStringLiteral("Seleção de Loja"));
        // Tells a window which field to return to, besides the message.
        m_acompanhamento->recusado(Campo::Loja);
        return false;
    }
    return true;
}

bool GeracaoSped::conferePrevia(const QString &tituloLoj)
{
    inicia();
    // Stops at the first step that fails, so the store is read only when the accountant's data are
    // in order.
    const bool ok = checaLoja() && leContador() && leLoja(tituloLoj);
    leituras().termina(); // the run reads in its own transaction, and a mended registry is seen next time
    return ok;
}

bool GeracaoSped::leParametros()
{
    etapa(QStringLiteral("Lendo Parâmetros NFCe"));
    // An empty table gives Nada and is refused like a failed read: without these parameters the
    // NFC-e folder is not known.
    if (leituraParametros() == Lido::Ok)
        return true;
    para({{QStringLiteral("Não Consegui Ler Parâmetros da NFCe"), QStringLiteral("NFCe")}});
    return false;
}

void GeracaoSped::adiantaNotas()
{
    const Consulta c = consultaNotas();
    try
    {
        leituras().antecipa(c.sql, c.binds);
    }
    catch (const db::DbError &)
    {
        // the notes read opens the statement itself and tells its failure
    }
}

bool GeracaoSped::leContador()
{
    etapa(QStringLiteral("Lendo Dados Contador"));
    const Lido r = leituraContador();
    if (r == Lido::Ok)
        return true;
    // When the data were refused, tratamentoContador has already named the fault, so only the stop
    // is told. With no row or a failed read, the user is first asked for the accountant's data.
    if (r == Lido::Recusado)
        para({{QStringLiteral("Procedimento Abortado"), QStringLiteral("Contador")}});
    else
        para({{QStringLiteral("Informe os Dados do Contador"), QStringLiteral("Lojas")},
              {QStringLiteral("Procedimento Abortado"), QStringLiteral("Contador")}});
    return false;
}

bool GeracaoSped::leLoja(const QString &tituloLoj)
{
    etapa(QStringLiteral("Lendo Dados da Loja"));
    const Lido r = leituraLoja();
    if (r == Lido::Recusado)
        return para({{QStringLiteral("Procedimento Abortado"), tituloLoj}}), false;
    if (r != Lido::Ok)
        return para({{QStringLiteral("Não foi possível acessar o Banco de Dados das Lojas"), QStringLiteral("Lojas")},
                     {QStringLiteral("Procedimento Abortado"), QStringLiteral("Lojas")}}),
               false;
    // Tested last, as the regime comes from the row just read. Regime 1 files no SPED, so the run
    // stops although the store's data are complete.
    if (execucao().p_Regime == 1)
        return para({{QStringLiteral("Empresas do Simples não Declaram Sped"), QStringLiteral("Regime")}}), false;
    return true;
}

bool GeracaoSped::leParticipantes()
{
    auto &e = execucao();
    etapa(QStringLiteral("Gerando o Registro 0150"));
    // tratamento0150 appends to both lists and is not called for an empty month, so they are
    // emptied here.
    e.pMatriz_NaoCli.clear();
    e.participantesInvalidos.clear();
    const Lido r = leituraParticipantes();
    if (r == Lido::Ok || r == Lido::SemMovimento)
        return true;
    para({{QStringLiteral("Problemas ao Gerar o Registro 0150"), QStringLiteral("0150")},
          {QStringLiteral("Caso o Problema persista informe a Manutenção. Cheque a Internet, por favor."),
           QStringLiteral("0150")}});
    return false;
}

bool GeracaoSped::leNaoCadastrados()
{
    auto &e = execucao();
    e.pMatriz_NaoCad.clear();
    etapa(QStringLiteral("Conferindo o Registro 0200"));
    const Lido r = leituraNaoCadastrados();
    // The answers are reversed compared with the other steps: no rows is success, while rows come
    // back as Recusado and lead to the list below.
    if (r == Lido::Nada)
        return true; // no product outside the catalog
    if (r == Lido::Falhou)
        return false; // the read could not tell: nothing is taken as known
    para({{QStringLiteral("Alguns Produtos Não constam no Cadastro, não podemos continuar"), QStringLiteral("0200")},
          {QStringLiteral("Pressione Enter p/ Visualizar os Itens"), QStringLiteral("0200")}});
    QStringList linhas;
    for (const QString &codigo : std::as_const(e.pMatriz_NaoCad))
        linhas << QStringLiteral("Item Não Cadastrado, Código : ") + codigo;
    m_acompanhamento->lista(linhas);
    return false;
}

bool GeracaoSped::leProdutos()
{
    etapa(QStringLiteral("Gerando o Registro 0200"));
    const Lido r = leituraProdutos();
    // A month without products is accepted; a failed read is not, as the items would refer to
    // products without a 0200.
    if (r == Lido::Ok || r == Lido::SemMovimento)
        return true;
    para({{QStringLiteral("Problemas na Leitura/Geração Registro 0200, não podemos continuar"),
           QStringLiteral("0200")}});
    return false;
}

bool GeracaoSped::avisaNaoCadastrados()
{
    auto &e = execucao();
    if (e.pMatriz_NaoCli.isEmpty())
        return true;
    // The answer only decides whether the list is shown: with partners missing from the registry
    // the method returns false either way. Without an observer the answer is no and no list is
    // sent.
    if (m_acompanhamento->confirma(QStringLiteral("CUIDADO: Existe Fornecedor / Cliente não Cadastrado. Visualiza ?")))
    {
        QStringList linhas;
        for (const QString &n : std::as_const(e.pMatriz_NaoCli))
            linhas << QStringLiteral("Participante Não Cadastrado Cnpj/Cpf : ") + n;
        m_acompanhamento->lista(linhas);
    }
    return false;
}

bool GeracaoSped::leConta()
{
    etapa(QStringLiteral("Contando o Registro C100, C170"));
    // a failed count would pass as a month without notes
    return leituraConta() != Lido::Falhou;
}
// Reads one NFC-e file and delivers its content through Reg_C100 and Reg_C170 of the run, with a
// call to entrada for each note or cancellation. True means the file was dealt with, including one
// skipped because it belongs to another store; false means it could not be read, which
// entrada.falha has then been told.
bool GeracaoSped::entraNfce(LeitorNfce &leitor, const QString &arquivo, const EntradaNfce &entrada)
{
    ExecucaoSped &run = execucao();
    run.Reg_C100.clear();
    run.Reg_C170.clear();
    entrada.limpa();
    // a cancelled NFC-e is reported as such; its sale was left out wherever it is listed
    const bool cancelamento = VarreduraNfce::ehCancelamento(arquivo);
    QList<NotaNfce> notas;
    try
    {
        if (cancelamento)
        {
            // A cancellation is known by its key alone, so the C100 is built from it and there are
            // no items. While the store's CNPJ is empty no comparison is possible and the file is
            // taken.
            const QString chave = leitor.chaveCancelada(arquivo);
            // another store's cancellation lying in the same folder is not in this file (the key's issuer compared
            // in the one form every key comparison uses)
            if (!run.p_Cnpj.trimmed().isEmpty() && !fiscal::emitenteDaChave(chave, cnpjLoja()))
                return true;
            run.Reg_C100.append(LeitorNfce::c100Cancelado(chave));
        }
        else
            notas = leitor.notas(arquivo, entrada.gemeo, run, loja.codIbge);
    }
    catch (const NfceInvalida &e)
    {
        // Only an unreadable NFC-e is handled here. Other exceptions, and any thrown by the
        // entrada calls below, go on to the caller.
        entrada.falha(arquivo, QString::fromUtf8(e.what()));
        return false;
    }
    // A cancellation ends here: neither nota nor depois is called for it.
    if (cancelamento)
    {
        entrada.cancelada();
        return true;
    }
    // each note with its own items
    for (NotaNfce &n : notas)
    {
        run.Reg_C100 = {n.c100};
        // The items are moved, not copied, so entrada.nota must take them from run.Reg_C170;
        // n.itens no longer holds them.
        run.Reg_C170 = std::move(n.itens);
        entrada.nota(n);
    }
    // Emptied after the last note, so its registers are not taken again by whatever reads them
    // next. depois comes once per file, however many notes it had.
    run.Reg_C100.clear();
    run.Reg_C170.clear();
    entrada.limpa();
    entrada.depois();
    return true;
}

bool GeracaoSped::varrePastaNfce(LeitorNfce &leitor, const EntradaNfce &entrada)
{
    ExecucaoSped &run = execucao();
    VarreduraNfce v;
    v.status = [this](const QString &t) { etapa(t); };
    v.progresso = [this](int p) { m_acompanhamento->progresso(p); };
    // Gathers the keys of cancelled notes in nfceCanceladas, so that their sales can be left out.
    // An unreadable file is reported to entrada and answered with false.
    v.cancelamento = [&](const QString &a)
    {
        try
        {
            run.nfceCanceladas.insert(leitor.chaveCancelada(a));
            return true;
        }
        catch (const NfceInvalida &e)
        {
            entrada.falha(a, QString::fromUtf8(e.what()));
            return false;
        }
    };
    // The callbacks hold references to leitor and entrada, which is sound because v lives only
    // during this call.
    v.entrada = [&](const QString &a) { return entraNfce(leitor, a, entrada); };
    const PastaNfce pasta{run.Ptipo_busca, run.Ppref_suf, run.Ptipo_pasta, run.Ppasta_busca};
    const QDate ini = QDate::fromString(parametros.inicio, QStringLiteral("dd/MM/yyyy"));
    const QDate fim = QDate::fromString(parametros.fim, QStringLiteral("dd/MM/yyyy"));
    if (v.executa(pasta, ini, fim))
        return true;
    // A scan that stops early makes the whole step fail, and parou completes the message.
    avisa(QStringLiteral("Avise ao Suporte. XML ") + v.parou);
    return false;
}

bool GeracaoSped::leCanceladas(const EntradaNfce &entrada)
{
    ExecucaoSped &run = execucao();
    // tratamentoCanceladas appends, so the list starts empty. No rows is a normal month and leads
    // to an empty loop.
    m_canceladas.clear();
    if (leituraCanceladas() == Lido::Falhou)
        return para({{QStringLiteral("Problemas na Leitura/Geração Registro C100 C170, não podemos continuar"),
                      QStringLiteral("C100")}}),
               false;
    for (const TReg_C100 &c : std::as_const(m_canceladas))
    {
        // Each cancelled note is placed alone in Reg_C100 with no items, just as entraNfce does
        // for a cancellation file, so the same entrada.cancelada serves both sources.
        run.Reg_C100 = {c};
        run.Reg_C170.clear();
        entrada.limpa();
        entrada.cancelada();
    }
    // Nothing of the last cancelled note stays behind for the next step to take as its own.
    run.Reg_C100.clear();
    m_canceladas.clear();
    return true;
}
} // namespace sped::execucao
