#include "sped/geracao/comum/frm_GeraSpedBase.h"

#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/Dialogs.h"
#include "sped/geracao/comum/NfceSped.h"
#include "sped/geracao/comum/frm_OcorrenciasSped.h"
#include "sped/geracao/comum/dados/NotasSql.h"
#include "sped/txt/SpedPasta.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <algorithm>

namespace sped::geracao
{
namespace
{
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
// C170 finds its product.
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
const QString SqlNaoCad =
    QStringLiteral("SELECT i.id_prod FROM public.nota_items i LEFT JOIN public.produtos p ON p.id_produto = i.id_prod "
                   "WHERE %1 AND NOT (i.id_prod IS NULL AND i.tipo_nf = 'S') GROUP BY i.id_prod, p.descricao HAVING "
                   "coalesce(p.descricao, '') = '' ORDER BY i.id_prod")
        .arg(FiltroItens);
const QString Sql0200 =
    QStringLiteral(
        "SELECT DISTINCT ON (i.id_prod) e.ean, i.id_prod, p.descricao, p.ncm, p.cest, p.classificacao, f.icms, "
        "p.espec_produto, p.cst_piscofins, f.cst, f.cred_icms, f.redbc, f.fecp FROM public.nota_items i "
        "LEFT JOIN public.produtos p ON p.id_produto = i.id_prod "
        "LEFT JOIN public.perfil_fiscal f ON f.id_perfil_fiscal = p.perfil_fiscal "
        "LEFT JOIN public.ean e ON e.id_prod = i.id_prod WHERE %1 AND i.id_prod IS NOT NULL ORDER BY i.id_prod, e.ean")
        .arg(FiltroItensProdutos);
const QString SqlConta =
    QStringLiteral(
        "SELECT count(*) AS nreg FROM public.nota n LEFT JOIN public.nota_items i ON n.id_nf = substr(i.id_nfi, 1, 26) "
        "WHERE %1")
        .arg(FiltroNotas);

const QString Sublinhado = QStringLiteral("_______________...");
const QString SemMovimento = QStringLiteral("Sem Movimento Notas");

// Register 0200 takes a barcode only when it is a GTIN (8, 12, 13 or 14 digits with a right check digit); an
// internal code or a broken barcode leaves the field empty.
QString gtin(const QString &lido)
{
    const QString ean = lido.trimmed();
    const bool digitos = std::all_of(ean.begin(), ean.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!digitos || (ean.size() != 8 && ean.size() != 12 && ean.size() != 13 && ean.size() != 14))
        return {};
    const QString cheio = TFuncGerais::ZeroEsquerda(ean, 14);
    return cheio.right(1) == TFuncGerais::Dv_Ean(cheio.left(13)) ? ean : QString();
}

bool acimaDeZero(const QString &digitos)
{
    return std::any_of(digitos.begin(), digitos.end(), [](QChar c) { return c != u'0'; });
}
} // namespace

TfrmGeraSpedBase::TfrmGeraSpedBase(const QString &titulo, QWidget *parent) : TFormBase(parent)
{
    setupUi(titulo);
    connect(cb_Loja, &QComboBox::currentIndexChanged, this, [this] { cb_LojaChange(); });
    connect(cbMeses, &QComboBox::currentIndexChanged, this, [this] { ValidaData(); });
    connect(cbAno, &QComboBox::currentIndexChanged, this, [this] { ValidaData(); });
    connect(Btc3, &QPushButton::clicked, this, [this] { Btc3Click(); });
    connect(btnTxt, &QPushButton::clicked, this, [this] { btnTxtClick(); });
}

TfrmGeraSpedBase::~TfrmGeraSpedBase() = default;

void TfrmGeraSpedBase::setupUi(const QString &titulo)
{
    setWindowTitle(titulo);
    setObjectName(QStringLiteral("frmGeraSped"));
    m_grade = new QGridLayout(this);
    auto campo = [this](bool habilitado = false)
    {
        auto *e = new QLineEdit(this);
        e->setEnabled(habilitado);
        return e;
    };
    cb_Loja = new QComboBox(this);
    cbMeses = new QComboBox(this);
    cbAno = new QComboBox(this);
    edtIni = campo();
    edtFim = campo();
    edtVersao = campo();
    edtCnpj = campo();
    edtInscricao = campo();
    edtRazao = campo();
    edtCodIbge = campo();
    edtEstado = campo();
    edtRegime = campo();
    edtLocal = campo();
    lblStatus = new QLabel(QStringLiteral("Aguardando Confirmação de Dados ..."), this);
    memoTXT = new QPlainTextEdit(this);
    memoTXT->setReadOnly(true);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    Btc3 = new QPushButton(QStringLiteral("Confirmar Sped"), this);
    btnTxt = new QPushButton(QStringLiteral("Encerra Programa"), this);
    btnTxt->setEnabled(false);
    Label1 = new QLabel(
        QStringLiteral("Utilize o programa Parametriza importação de NFCe para Sped, local de Leitura XMLs"), this);
    Label1->setWordWrap(true);

    using janelas::rotulo;
    auto *g = m_grade;
    g->addWidget(rotulo(QStringLiteral("Loja"), this), 0, 0);
    g->addWidget(cb_Loja, 0, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Mês"), this), 1, 0);
    g->addWidget(cbMeses, 1, 1);
    g->addWidget(rotulo(QStringLiteral("Ano"), this), 1, 2);
    g->addWidget(cbAno, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Início"), this), 2, 0);
    g->addWidget(edtIni, 2, 1);
    g->addWidget(rotulo(QStringLiteral("Fim"), this), 2, 2);
    g->addWidget(edtFim, 2, 3);
    g->addWidget(rotulo(QStringLiteral("Versão"), this), 3, 0);
    g->addWidget(edtVersao, 3, 1);
    g->addWidget(rotulo(QStringLiteral("Cnpj"), this), 4, 0);
    g->addWidget(edtCnpj, 4, 1);
    g->addWidget(rotulo(QStringLiteral("Inscrição"), this), 4, 2);
    g->addWidget(edtInscricao, 4, 3);
    g->addWidget(rotulo(QStringLiteral("Razão Social"), this), 5, 0);
    g->addWidget(edtRazao, 5, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Cód. IBGE"), this), 6, 0);
    g->addWidget(edtCodIbge, 6, 1);
    g->addWidget(rotulo(QStringLiteral("Estado"), this), 6, 2);
    g->addWidget(edtEstado, 6, 3);
    g->addWidget(rotulo(QStringLiteral("Regime"), this), 7, 0);
    g->addWidget(edtRegime, 7, 1);
    g->addWidget(rotulo(QStringLiteral("Local XMLs"), this), 8, 0);
    g->addWidget(edtLocal, 8, 1, 1, 3);
    m_linhaLivre = 9;
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    setMinimumSize(720, 600);
}

void TfrmGeraSpedBase::fechaGrade()
{
    auto *g = m_grade;
    int l = m_linhaLivre;
    g->addWidget(Label1, l++, 0, 1, 4);
    g->addWidget(janelas::rotulo(QStringLiteral("Etapa Atual"), this), l, 0);
    g->addWidget(lblStatus, l++, 1, 1, 3);
    g->addWidget(memoTXT, l, 0, 1, 4);
    g->setRowStretch(l++, 1);
    g->addWidget(ProgressBar1, l++, 0, 1, 4);
    g->addWidget(Btc3, l, 1);
    g->addWidget(btnTxt, l, 3);
    FormCreate();
}

void TfrmGeraSpedBase::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfrmGeraSpedBase::closeEvent(QCloseEvent *event)
{
    // The run still uses the window: it closes once the run has ended.
    if (m_emExecucao)
    {
        event->ignore();
        Mensagem(QStringLiteral("Aguarde o Fim do Processamento"), QStringLiteral("Sped"));
        return;
    }
    FormClose();
    TFormBase::closeEvent(event);
}

void TfrmGeraSpedBase::FormShow()
{
    auto &e = execucao();
    memoTXT->clear();
    e.pnRegs = 0;
    {
        const QSignalBlocker b1(cbMeses), b2(cb_Loja), b3(cbAno);
        TFuncGerais::RetornaMeses(*cbMeses);
        cbMeses->setCurrentIndex(-1);
        cb_Loja->clear();
        for (int i = 1; i < vetLojasT.size(); ++i)
            cb_Loja->addItem(vetLojasT[i]);
        cb_Loja->setCurrentIndex(-1);
        cbAno->setCurrentIndex(-1);
        if (vetLojasT.size() == 2)
        {
            cb_Loja->setCurrentIndex(0);
            e.pLoja = cb_Loja->currentText().left(2);
        }
    }
    if (DataModulo1)
        DataModulo1->Qry1.setFetchBlock(LeituraSped::LinhasPorViagem);
}

void TfrmGeraSpedBase::FormClose()
{
    if (!DataModulo1)
        return;
    DataModulo1->Qry1.setFetchBlock(2000);
    DataModulo1->Qry1.Close();
    m_leituras.reset();
    DataModulo1->Desconecta();
}

void TfrmGeraSpedBase::btnTxtClick()
{
    Btc3->setEnabled(false);
    btnTxt->setEnabled(false);
    close();
}

void TfrmGeraSpedBase::cb_LojaChange()
{
    if (cb_Loja->currentIndex() < 0)
        return;
    const QString item = cb_Loja->currentText();
    execucao().pLoja = item.left(2);
    const int barra = item.indexOf(u'|');
    Public_UF_Loja = barra < 0 ? QString() : item.mid(barra + 2, 2);
}

void TfrmGeraSpedBase::ValidaData()
{
    auto &e = execucao();
    // No store chosen yet: the run asks for it; there is no right to check.
    if (!e.pLoja.isEmpty() && !DataModulo1->ChecaUsuLoja(e.pLoja))
    {
        Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + e.pLoja,
                 QStringLiteral("Seleção de Loja"));
        cb_Loja->setFocus();
        return;
    }
    e.pDt_Ini.clear();
    e.pDt_Fim.clear();
    const QString mm = TFuncGerais::ZeroEsquerda(QString::number(cbMeses->currentIndex() + 1), 2);
    const QString ano = cbAno->currentIndex() < 0 ? QString() : cbAno->currentText().left(4);
    const QString dia = DevolveDiaMes(u'/' + mm + u'/' + ano);
    e.pDt_Ini = QStringLiteral("01/") + mm + u'/' + ano;
    e.pDt_Fim = dia + u'/' + mm + u'/' + ano;
    edtIni->setText(e.pDt_Ini);
    edtFim->setText(e.pDt_Fim);
    edtVersao->setText(cbAno->currentIndex() < 0 ? QString() : versaoDoAno(cbAno->currentText()));
}

QString TfrmGeraSpedBase::DevolveDiaMes(const QString &mesAno)
{
    for (const char *dia : {"31", "30", "29", "28", "27"})
        if (QDate::fromString(QString::fromLatin1(dia) + mesAno, QStringLiteral("dd/MM/yyyy")).isValid())
            return QString::fromLatin1(dia);
    return QStringLiteral("31");
}

void TfrmGeraSpedBase::ExibeStatus(const QString &texto)
{
    lblStatus->setText(texto);
    memoTXT->appendPlainText(Sublinhado + texto);
    QCoreApplication::processEvents();
}

void TfrmGeraSpedBase::para(std::initializer_list<std::pair<QString, QString>> mensagens)
{
    for (const auto &[texto, titulo] : mensagens)
        Mensagem(texto, titulo);
}

void TfrmGeraSpedBase::balanco(Money saldo, const QString &recolher, const QString &transportar)
{
    const Money zero;
    const Money absoluto = saldo < zero ? -saldo : saldo;
    const QString valor = br::formatFloat(QStringLiteral("###,###,##0.00"), absoluto);
    ExibeStatus((saldo < zero ? transportar : recolher) + valor);
}

void TfrmGeraSpedBase::configura(TDOVaSPEDArquivo &componente)
{
    componente.SetDelimitador(QStringLiteral("|"));
    componente.SetTrimString(true);
    componente.SetReplaceDelimitador(false);
    componente.SetCurMascara(QStringLiteral("#0.00"));
    componente.SetOnError([this](const QString &texto) { m_ocorrencias.append(texto); });
}

void TfrmGeraSpedBase::faltasDeCadastro(QStringList &faltas)
{
    if (execucao().pC_EMAIL.trimmed().isEmpty())
        faltas << QStringLiteral("Dados do Contador: o e-mail do contador está vazio (registro 0100, campo EMAIL, "
                                 "obrigatório). Informe-o no programa Dados do Contador.");
}

void TfrmGeraSpedBase::gravaArquivo(TDOVaSPEDArquivo &c, const std::function<void()> &salva, const QString &prefixo,
                                    const QString &statusAntes)
{
    const auto &e = execucao();
    c.SetLinhasBuffer(2000);
    c.SetDT_INI(br::parseDate(e.pDt_Ini).value_or(QDate()));
    c.SetDT_FIN(br::parseDate(e.pDt_Fim).value_or(QDate()));
    QDir().mkpath(sped::pastaSped());
    if (!statusAntes.isEmpty())
        ExibeStatus(statusAntes);
    c.SetArquivo(prefixo + cbMeses->currentText() + u'-' + edtIni->text().mid(6, 4) + u'_' +
                 TFuncGerais::So_NumerosT(edtCnpj->text()) + QStringLiteral(".Txt"));
    c.SetPath(sped::pastaSped());
    salva();
    ExibeStatus(QStringLiteral("Gerado: ") + c.Path() + c.Arquivo());
    QStringList faltas;
    faltasDeCadastro(faltas);
    m_ocorrencias = faltas + m_ocorrencias;
    Mensagem(QStringLiteral("Fim de Processamento"), QStringLiteral("Sped"));
    if (m_ocorrencias.isEmpty())
        return;
    // One append: a month of many findings would lay the log out again for each one.
    memoTXT->appendPlainText(m_ocorrencias.join(u'\n'));
    TfrmOcorrenciasSped lista(m_ocorrencias, c.Path(), this);
    ui::execModal(&lista);
}

QString TfrmGeraSpedBase::depoisDosDoisPontos(const QString &item, int tamanho)
{
    const int p = item.indexOf(u':');
    return p < 0 ? QString() : item.mid(p + 2, tamanho);
}

LeituraSped &TfrmGeraSpedBase::leituras()
{
    if (!m_leituras)
        m_leituras = std::make_unique<LeituraSped>(DataModulo1->FDConnection1);
    return *m_leituras;
}

QString TfrmGeraSpedBase::periodoIni() const
{
    return TFuncGerais::StrToDataInv(edtIni->text());
}
QString TfrmGeraSpedBase::periodoFim() const
{
    return TFuncGerais::StrToDataInv(edtFim->text());
}
// The notes keep the issuer's CNPJ as digits.
QString TfrmGeraSpedBase::cnpjLoja() const
{
    return TFuncGerais::So_NumerosT(const_cast<TfrmGeraSpedBase *>(this)->execucao().p_Cnpj);
}

TfrmGeraSpedBase::Leitura TfrmGeraSpedBase::leitura(const QString &tag)
{
    const LeituraSped::Binds periodo{{QStringLiteral("ini"), periodoIni()},
                                     {QStringLiteral("fim"), periodoFim()},
                                     {QStringLiteral("loja"), execucao().pLoja}};
    auto itens = periodo;
    itens.append({QStringLiteral("cnpjloja"), cnpjLoja()});
    if (tag == u"Param")
        return {SqlParam, {}, [this] { return tratamentoParam(); }};
    if (tag == u"Contador")
        return {SqlContador, {}, [this] { return tratamentoContador(); }};
    if (tag == u"Loja")
        return {SqlLoja, {{QStringLiteral("loja"), execucao().pLoja.toInt()}}, [this] { return tratamentoLoja(); }};
    if (tag == u"0150")
        return {Sql0150, itens, [this] { return tratamento0150(); }};
    if (tag == u"NaoCad")
        return {SqlNaoCad, itens, [this] { return tratamentoNaoCad(); }};
    if (tag == u"0200")
        return {Sql0200, periodo, [this] { return tratamento0200(); }};
    if (tag == u"Conta")
        return {SqlConta, periodo, [this] { return tratamentoConta(); }};
    return {};
}

QString TfrmGeraSpedBase::consultaComValores(const QString &tag)
{
    const Leitura l = leitura(tag);
    return LeituraSped::comValores(l.sql, l.binds);
}

QString TfrmGeraSpedBase::BuscaSql(const QString &lOperacao)
{
    if (antesDaLeitura)
        antesDaLeitura(lOperacao);
    const Leitura l = leitura(lOperacao);
    if (l.sql.isEmpty())
        return QStringLiteral("ERR");
    try
    {
        if (!DataModulo1->FDConnection1.connected())
            DataModulo1->FDConnection1.open();
        leituras().abre(l.sql, l.binds);
    }
    catch (const db::DbError &e)
    {
        leituras().termina();
        Publico_Mensagem = e.message().trimmed();
        Mensagem(QStringLiteral("Sem Conexão com Banco de Dados"), QStringLiteral("Conexão com Banco"));
        Mensagem(Publico_Mensagem, QStringLiteral("Banco"));
        return LeituraFalhou;
    }
    QString resposta = QStringLiteral("ERR");
    m_notaEmLeitura.clear();
    try
    {
        if (leituras().eof())
            resposta = lOperacao == u"0150" || lOperacao == u"0200" ? SemMovimento : QStringLiteral("ERR");
        else
            resposta = l.trata();
        leituras().fecha();
    }
    catch (const std::exception &e)
    {
        const auto *dbe = dynamic_cast<const db::DbError *>(&e);
        const QString texto = (dbe ? dbe->message() : QString::fromUtf8(e.what())).trimmed();
        leituras().termina();
        Mensagem(QStringLiteral("Erro de Leitura 2 ") + lOperacao +
                     QStringLiteral(" Cheque a Internet/Firewall, por Favor"),
                 QStringLiteral("Erro Lendo Tabela"));
        if (!m_notaEmLeitura.isEmpty())
            Mensagem(m_notaEmLeitura);
        Mensagem(texto, QStringLiteral("Erro Lendo Tabela"));
        DataModulo1->GravaErro(QStringLiteral("Erro GeraSpedFiscal, BuscaSQL"), texto);
        return LeituraFalhou;
    }
    return resposta;
}

QString TfrmGeraSpedBase::tratamentoParam()
{
    auto &e = execucao();
    auto &q = leituras();
    e.Ptipo_busca = q.texto(QStringLiteral("tipo_busca"));
    e.Ppref_suf = q.texto(QStringLiteral("pref_suf"));
    e.Ptipo_pasta = q.texto(QStringLiteral("tipo_pasta"));
    e.Ppasta_busca = q.texto(QStringLiteral("pasta_busca"));
    const QString pasta = e.Ptipo_pasta == u"0"   ? QStringLiteral("Busca na Pasta ")
                          : e.Ptipo_pasta == u"1" ? QStringLiteral("\\cpDDMMAA ")
                                                  : QStringLiteral("\\AMMDD ");
    const QString regra = e.Ptipo_busca == u"0" ? QStringLiteral(" Perfixo: ") : QStringLiteral(" Sufixo: ");
    edtLocal->setText(e.Ppasta_busca + QStringLiteral("...") + pasta + u' ' + regra + e.Ppref_suf);
    return QStringLiteral("OK");
}

QString TfrmGeraSpedBase::tratamentoContador()
{
    auto &e = execucao();
    auto &q = leituras();
    e.pC_CPF.clear();
    e.pC_CNPJ.clear();
    if (q.inteiro(QStringLiteral("tipo_id")) != 0)
        e.pC_CPF = TFuncGerais::So_NumerosT(q.texto(QStringLiteral("cnpj_cpf")));
    else
        e.pC_CNPJ = TFuncGerais::So_NumerosT(q.texto(QStringLiteral("cnpj_cpf")));
    e.pC_NOME = q.texto(QStringLiteral("nome"));
    e.pC_CRC = q.texto(QStringLiteral("crc"));
    e.pC_CEP = q.texto(QStringLiteral("cep"));
    e.pC_ENDERECO = q.texto(QStringLiteral("endereco"));
    e.pC_NUM = q.texto(QStringLiteral("numero"));
    e.pC_COMPL = q.texto(QStringLiteral("complemento"));
    e.pC_BAIRRO = q.texto(QStringLiteral("bairro"));
    e.pC_FONE = TFuncGerais::So_NumerosT(q.texto(QStringLiteral("fones")));
    if (e.pC_FONE == u"0")
        e.pC_FONE.clear();
    e.pC_EMAIL = q.texto(QStringLiteral("email"));
    e.pC_COD_MUN = q.texto(QStringLiteral("cod_uf")) + q.texto(QStringLiteral("cod_mun"));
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
        return QStringLiteral("OK");
    Mensagem(queixa, QStringLiteral("Contador"));
    return QStringLiteral("CON");
}

QString TfrmGeraSpedBase::tratamentoLoja()
{
    auto &e = execucao();
    auto &q = leituras();
    e.p_Pis = Money();
    e.p_Cofins = Money();
    edtCodIbge->setText(q.texto(QStringLiteral("cod_uf")) + q.texto(QStringLiteral("cod_mun")));
    e.p_Cnpj = TFuncGerais::mascaraCNPJ(TFuncGerais::So_NumerosT(q.texto(QStringLiteral("cnpj"))));
    edtCnpj->setText(e.p_Cnpj);
    edtEstado->setText(q.texto(QStringLiteral("uf")));
    edtInscricao->setText(TFuncGerais::mascaraInscricao(q.texto(QStringLiteral("inscricao")), edtEstado->text()));
    edtRazao->setText(q.texto(QStringLiteral("razao_soc")));
    e.p_endereco = q.texto(QStringLiteral("endereco"));
    e.p_numero = q.texto(QStringLiteral("numero"));
    e.p_complemen = q.texto(QStringLiteral("complemen"));
    e.p_bairro = q.texto(QStringLiteral("bairro"));
    e.p_cidade = q.texto(QStringLiteral("cidade"));
    e.p_cep = q.texto(QStringLiteral("cep"));
    e.p_email = q.texto(QStringLiteral("email"));
    e.p_fone = TFuncGerais::So_NumerosT(q.texto(QStringLiteral("fone")));
    if (e.p_fone == u"0")
        e.p_fone.clear();
    e.p_Regime = TFuncGerais::So_NumerosT(q.texto(QStringLiteral("regime"))).left(9).toInt();
    if (e.p_Regime == 2)
    {
        e.p_Pis = pPisPresumido;
        e.p_Cofins = pCofPresumido;
    }
    else if (e.p_Regime == 3)
    {
        e.p_Pis = pPisReal;
        e.p_Cofins = pCofReal;
    }
    edtRegime->setText(nomeRegime(e.p_Regime));
    QString queixa;
    if (edtCodIbge->text().size() < 7)
        queixa = QStringLiteral("Código do Estado Município Inválido");
    if (e.p_cep.size() < 8)
        queixa = QStringLiteral("Código de CEP Inválido");
    if (edtRazao->text().size() < 4)
        queixa = QStringLiteral("Razão Social da Loja");
    if (edtInscricao->text().size() < 8)
        queixa = QStringLiteral("Inscrição Estadual da Loja");
    if (queixa.isEmpty())
        return QStringLiteral("OK");
    Mensagem(queixa, QStringLiteral("Dados Loja"));
    return QStringLiteral("LOJ");
}

QString TfrmGeraSpedBase::tratamento0150()
{
    auto &e = execucao();
    auto &q = leituras();
    e.cds.limpa();
    for (; !q.eof(); q.proxima())
    {
        const QString cnpj = q.texto(QStringLiteral("cnpj"));
        if (q.texto(QStringLiteral("razaosocial")).isEmpty() || q.texto(QStringLiteral("tipo_id")).isEmpty() ||
            cnpj.isEmpty())
        {
            e.pMatriz_NaoCli.append(cnpj);
            continue;
        }
        Participante p;
        p.cod_part = cnpj;
        p.nome = q.texto(QStringLiteral("razaosocial"));
        if (TFuncGerais::isCNPJ(cnpj))
            p.cnpj = cnpj;
        else
            p.cpf = cnpj.right(11); // the registry keeps a CPF as its 11 digits, older rows padded to 14
        const QString ie = TFuncGerais::So_NumerosT(q.texto(QStringLiteral("inscricao")));
        if (acimaDeZero(ie))
            p.ie = TFuncGerais::So_NumerosT(TFuncGerais::mascaraInscricao(ie, q.texto(QStringLiteral("estado"))));
        p.cod_mun = TFuncGerais::So_NumerosT(q.texto(QStringLiteral("cod_uf")) + q.texto(QStringLiteral("cod_mun")));
        p.end = q.texto(QStringLiteral("endereco"));
        p.num = q.texto(QStringLiteral("numero"));
        p.complemento = q.texto(QStringLiteral("complemento"));
        p.bairro = q.texto(QStringLiteral("bairro"));
        e.cds.acrescenta(std::move(p));
    }
    return QStringLiteral("OK");
}

QString TfrmGeraSpedBase::tratamentoNaoCad()
{
    auto &e = execucao();
    auto &q = leituras();
    for (; !q.eof(); q.proxima())
        e.pMatriz_NaoCad.append(q.texto(QStringLiteral("id_prod")));
    Mensagem(QStringLiteral("ATENÇÃO: Produtos Não Cadastrados no Sped. Procedimento Cancelado"),
             QStringLiteral("Itens Não Cadastrados"));
    return QStringLiteral("NaoCad");
}

QString TfrmGeraSpedBase::tratamento0200()
{
    auto &e = execucao();
    auto &q = leituras();
    e.cds1.limpa();
    for (; !q.eof(); q.proxima())
    {
        ProdutoSped p;
        p.codigo = p.cod_item = TFuncGerais::ZeroEsquerda(q.texto(QStringLiteral("id_prod")), 14);
        p.cod_barra = gtin(q.texto(QStringLiteral("ean")));
        p.unid_inv = q.texto(QStringLiteral("espec_produto")) == u"1" ? QStringLiteral("KG") : QStringLiteral("UN");
        p.tipo_item = tipoItem(q.texto(QStringLiteral("classificacao")));
        p.descr_item = q.texto(QStringLiteral("descricao"));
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
    return QStringLiteral("OK");
}

QString TfrmGeraSpedBase::tratamentoConta()
{
    const QString n = leituras().texto(QStringLiteral("nreg"));
    execucao().pnRegs = n.isEmpty() ? 0 : TFuncGerais::So_NumerosT(n).left(9).toInt();
    return QStringLiteral("ERR");
}

// ---- the common steps of both runs

bool TfrmGeraSpedBase::checaLoja()
{
    auto &e = execucao();
    if (e.pLoja.isEmpty())
        return para({{QStringLiteral("Selecione a Loja"), QStringLiteral("Loja")}}), false;
    if (cbMeses->currentIndex() < 0)
        return para({{QStringLiteral("Selecione o mês"), QStringLiteral("Mês")}}), false;
    if (cbAno->currentIndex() < 0)
        return para({{QStringLiteral("Selecione o Ano"), QStringLiteral("Ano")}}), false;
    if (!DataModulo1->ChecaUsuLoja(e.pLoja))
    {
        Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + e.pLoja,
                 QStringLiteral("Seleção de Loja"));
        cb_Loja->setFocus();
        return false;
    }
    return true;
}

bool TfrmGeraSpedBase::conferePrevia(const QString &tituloLoj)
{
    const bool ok = checaLoja() && leContador() && leLoja(tituloLoj);
    leituras().termina(); // the run reads in its own transaction, and a mended registry is seen next time
    return ok;
}

void TfrmGeraSpedBase::reabre()
{
    for (QWidget *w : std::initializer_list<QWidget *>{Btc3, btnTxt, cb_Loja, cbMeses, cbAno})
        w->setEnabled(true);
}

bool TfrmGeraSpedBase::leParametros()
{
    ExibeStatus(QStringLiteral("Lendo Parâmetros NFCe"));
    if (BuscaSql(QStringLiteral("Param")) == u"OK")
        return true;
    para({{QStringLiteral("Não Consegui Ler Parâmetros da NFCe"), QStringLiteral("NFCe")}});
    return false;
}

bool TfrmGeraSpedBase::leContador()
{
    ExibeStatus(QStringLiteral("Lendo Dados Contador"));
    const QString r = BuscaSql(QStringLiteral("Contador"));
    if (r == u"OK")
        return true;
    if (r == u"CON")
        para({{QStringLiteral("Procedimento Abortado"), QStringLiteral("Contador")}});
    else
        para({{QStringLiteral("Informe os Dados do Contador"), QStringLiteral("Lojas")},
              {QStringLiteral("Procedimento Abortado"), QStringLiteral("Contador")}});
    return false;
}

bool TfrmGeraSpedBase::leLoja(const QString &tituloLoj)
{
    ExibeStatus(QStringLiteral("Lendo Dados da Loja"));
    const QString r = BuscaSql(QStringLiteral("Loja"));
    if (r == u"LOJ")
        return para({{QStringLiteral("Procedimento Abortado"), tituloLoj}}), false;
    if (r != u"OK")
        return para({{QStringLiteral("Não foi possível acessar o Banco de Dados das Lojas"), QStringLiteral("Lojas")},
                     {QStringLiteral("Procedimento Abortado"), QStringLiteral("Lojas")}}),
               false;
    if (execucao().p_Regime == 1)
        return para({{QStringLiteral("Empresas do Simples não Declaram Sped"), QStringLiteral("Regime")}}), false;
    return true;
}

bool TfrmGeraSpedBase::leParticipantes()
{
    auto &e = execucao();
    ExibeStatus(QStringLiteral("Gerando o Registro 0150"));
    e.pMatriz_NaoCli.clear();
    const QString r = BuscaSql(QStringLiteral("0150"));
    if (r == u"OK" || r == SemMovimento)
        return true;
    para({{QStringLiteral("Problemas ao Gerar o Registro 0150"), QStringLiteral("0150")},
          {QStringLiteral("Caso o Problema persista informe a Manutenção. Cheque a Internet, por favor."),
           QStringLiteral("0150")}});
    return false;
}

bool TfrmGeraSpedBase::leNaoCadastrados()
{
    auto &e = execucao();
    e.pMatriz_NaoCad.clear();
    ExibeStatus(QStringLiteral("Conferindo o Registro 0200"));
    const QString r = BuscaSql(QStringLiteral("NaoCad"));
    if (r == u"ERR")
        return true; // no product outside the catalog
    if (r == LeituraFalhou)
        return false; // the read could not tell: nothing is taken as known
    para({{QStringLiteral("Alguns Produtos Não constam no Cadastro, não podemos continuar"), QStringLiteral("0200")},
          {QStringLiteral("Pressione Enter p/ Visualizar os Itens"), QStringLiteral("0200")}});
    memoTXT->clear();
    for (const QString &codigo : std::as_const(e.pMatriz_NaoCad))
        memoTXT->appendPlainText(QStringLiteral("Item Não Cadastrado, Código : ") + codigo);
    return false;
}

bool TfrmGeraSpedBase::leProdutos()
{
    ExibeStatus(QStringLiteral("Gerando o Registro 0200"));
    const QString r = BuscaSql(QStringLiteral("0200"));
    if (r == u"OK" || r == SemMovimento)
        return true;
    para({{QStringLiteral("Problemas na Leitura/Geração Registro 0200, não podemos continuar"),
           QStringLiteral("0200")}});
    return false;
}

bool TfrmGeraSpedBase::avisaNaoCadastrados()
{
    auto &e = execucao();
    if (e.pMatriz_NaoCli.isEmpty())
        return true;
    if (Confirma(QStringLiteral("CUIDADO: Existe Fornecedor / Cliente não Cadastrado. Visualiza ?")))
    {
        memoTXT->clear();
        for (const QString &n : std::as_const(e.pMatriz_NaoCli))
            memoTXT->appendPlainText(QStringLiteral("Participante Não Cadastrado Cnpj/Cpf : ") + n);
    }
    return false;
}

bool TfrmGeraSpedBase::leConta()
{
    ExibeStatus(QStringLiteral("Contando o Registro C100, C170"));
    // a failed count would pass as a month without notes
    return BuscaSql(QStringLiteral("Conta")) != LeituraFalhou;
}
bool TfrmGeraSpedBase::varrePastaNfce(LeitorNfce &leitor, const std::function<bool(const QString &)> &entrada,
                                      const std::function<void(const QString &, const QString &)> &falha)
{
    ExecucaoSped &run = execucao();
    VarreduraNfce v;
    v.status = [this](const QString &t) { ExibeStatus(t); };
    v.progresso = [this](int p) { ProgressBar1->setValue(p); };
    v.cancelamento = [&](const QString &a)
    {
        try
        {
            run.nfceCanceladas.insert(leitor.chaveCancelada(a));
            return true;
        }
        catch (const NfceInvalida &e)
        {
            falha(a, QString::fromUtf8(e.what()));
            return false;
        }
    };
    v.entrada = entrada;
    cb_Loja->setEnabled(false);
    const PastaNfce pasta{run.Ptipo_busca, run.Ppref_suf, run.Ptipo_pasta, run.Ppasta_busca};
    const QDate ini = QDate::fromString(edtIni->text(), QStringLiteral("dd/MM/yyyy"));
    const QDate fim = QDate::fromString(edtFim->text(), QStringLiteral("dd/MM/yyyy"));
    if (v.executa(pasta, ini, fim))
        return true;
    Mensagem(QStringLiteral("Avise ao Suporte. XML ") + v.parou);
    return false;
}
} // namespace sped::geracao
