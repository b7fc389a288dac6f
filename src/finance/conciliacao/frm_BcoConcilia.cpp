#include "finance/conciliacao/frm_BcoConcilia.h"

#include "core/Controles.h"
#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "finance/bancos/ContaBancaria.h"
#include "finance/bancos/Movimentos.h"
#include "finance/cartoes/frm_SelecionaReceber.h"
#include "finance/conciliacao/ConciliacaoSql.h"
#include "finance/conciliacao/Escolha.h"
#include "finance/conciliacao/OFXReader.h"
#include "finance/conciliacao/frm_BcoEntraExtrato.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/ProgramDir.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

#include <QCloseEvent>
#include <QColor>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSaveFile>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace
{
const QString TituloConcilia = QStringLiteral("Conciliação");
const QString LocalConcilia = QStringLiteral("Erro Select, Conciliação");
const QString ArquivoPasta = QStringLiteral("ParDirBuscaOFX.Txt");

// A file amount as money: digits, the last "." or "," as the decimal point, a minus anywhere makes it negative.
Money valorArquivo(const QString &texto)
{
    QString digitos;
    int decimal = -1;
    for (const QChar c : texto)
    {
        if (c.isDigit() && c.unicode() < 128)
            digitos += c;
        else if (c == u'.' || c == u',')
            decimal = int(digitos.size());
    }
    if (digitos.isEmpty())
        return Money();
    if (decimal >= 0)
        digitos.insert(decimal, u'.');
    const Money m = Money::fromString(digitos).value_or(Money());
    return texto.contains(u'-') ? -m : m;
}

QString limpaTripa(const QString &t)
{
    QString s = t;
    s.replace(u'|', u' ');
    return s;
}

QString invertida(const QDate &d)
{
    return d.toString(QStringLiteral("yyMMdd"));
}

QString campoHistorico(const QString &historico, int n)
{
    const QStringList f = historico.split(u'|');
    return n < f.size() ? f[n].trimmed() : QString();
}
} // namespace

QString TfrmBcoConcilia::Lancto::data() const
{
    const QDate d = QDate::fromString(QStringLiteral("20") + datamov, QStringLiteral("yyyyMMdd"));
    return br::formatDate(d);
}

TfrmBcoConcilia::TfrmBcoConcilia(QWidget *parent) : TFormBase(parent)
{
    m_conta = std::make_unique<extrato::ContaBancaria>(this, LocalConcilia);
    setupUi();
    FormCreate();
    conciliacao::ligaEscolha(this, *m_conta, btnConsulta, edtInicial, edtFinal);
    connect(btcExtrato, &QToolButton::clicked, this, &TfrmBcoConcilia::btcExtratoClick);
    connect(btcConsulta, &QToolButton::clicked, this, &TfrmBcoConcilia::btcConsultaClick);
    connect(ColorButton2, &QToolButton::clicked, this, &TfrmBcoConcilia::ColorButton2Click);
    connect(btcGrava, &QToolButton::clicked, this, &TfrmBcoConcilia::btcGravaClick);
    connect(ColorButton1, &QToolButton::clicked, this, &TfrmBcoConcilia::ColorButton1Click);
    connect(Rd_Filtro, &QComboBox::activated, this, &TfrmBcoConcilia::Rd_FiltroClick);
    connect(grdBanco, &::StringGrid::celulaClicada, this, [this](int, int row) { grdBancoClick(row); });
    connect(grdSistema, &::StringGrid::celulaClicada, this, [this](int, int row) { grdSistemaClick(row); });
    connect(grdBanco, &::StringGrid::celulaDuploClique, this, [this](int, int row) { grdBancoDblClick(row); });
    FormShow();
}

TfrmBcoConcilia::~TfrmBcoConcilia() = default;

void TfrmBcoConcilia::setupUi()
{
    setObjectName(QStringLiteral("frmBcoConcilia"));
    setWindowTitle(QStringLiteral("Conciliação Bancária"));
    resize(1280, 690);
    using janelas::botao;
    using janelas::rotulo;
    cmb_Loja = new QComboBox(this);
    cmb_Loja->setMinimumWidth(240);
    edtBanco = m_conta->edtBanco;
    edtAgencia = m_conta->edtAgencia;
    edtConta = m_conta->edtConta;
    edtNomeBanco = m_conta->edtNomeBanco;
    edtNomeAgencia = m_conta->edtNomeAgencia;
    edtInicial = new QLineEdit(this);
    edtFinal = new QLineEdit(this);
    for (QLineEdit *e : {edtInicial, edtFinal})
        e->setFixedWidth(100);
    Rd_Filtro = new QComboBox(this);
    Rd_Filtro->addItems({QStringLiteral("0 Mostra Todos"), QStringLiteral("1 Somente Não Conciliados")});
    Rd_Doc = new QComboBox(this);
    Rd_Doc->addItems(
        {QStringLiteral("0 Grava Doc.Banco no nosso Extrato"), QStringLiteral("1 Mantém o Número do Doc nosso Extrato")});
    edtBancoLido = new QLineEdit(this);
    edtNomeBancoLido = new QLineEdit(this);
    edtContaLido = new QLineEdit(this);
    edtInicio = new QLineEdit(this);
    edtFim = new QLineEdit(this);
    for (QLineEdit *e : {edtBancoLido, edtNomeBancoLido, edtContaLido, edtInicio, edtFim})
        e->setReadOnly(true);
    edtBancoLido->setFixedWidth(60);
    edtContaLido->setFixedWidth(130);
    edtInicio->setFixedWidth(100);
    edtFim->setFixedWidth(100);
    btcExtrato = botao(QStringLiteral("btcExtrato"), QStringLiteral("Lê Extrato do Sistema"), {}, this);
    btcConsulta = botao(QStringLiteral("btcConsulta"), QStringLiteral("Importa Arquivo do Banco"), {}, this);
    btcConsulta->setEnabled(false);
    ColorButton2 = botao(QStringLiteral("ColorButton2"), QStringLiteral("Importa Recebimentos não Baixados"), {}, this);
    ColorButton3 =
        botao(QStringLiteral("ColorButton3"), QStringLiteral("Importa Contas a Pagar não Baixados"), {}, this);
    btcGrava = botao(QStringLiteral("btcGrava"), QStringLiteral("Grava no Nosso Banco de Dados"), {}, this);
    ColorButton1 = botao(QStringLiteral("ColorButton1"), QStringLiteral("Abandona Procedimento"), {}, this);
    btnConsulta = botao(QStringLiteral("btnConsulta"), QStringLiteral("Consulta"), {}, this);

    grdSistema = new StringGrid(this);
    grdSistema->setObjectName(QStringLiteral("grdSistema"));
    grdSistema->setColCount(10);
    janelas::montaTitulos(grdSistema, {{" Sel", 30},
                                       {" Conc", 30},
                                       {" Id Banco", 70},
                                       {" Data", 70},
                                       {" Histórico Nosso", 289},
                                       {" Valor", 75},
                                       {" Doc.", 68},
                                       {" Id Extr.", 63},
                                       {" Histórico do Banco", 350},
                                       {" Cd.Nosso Hist.", 100}});
    grdBanco = new StringGrid(this);
    grdBanco->setObjectName(QStringLiteral("grdBanco"));
    grdBanco->setColCount(9);
    janelas::montaTitulos(grdBanco, {{" Sel", 30},
                                     {" Id Extrat.", 70},
                                     {" Data", 70},
                                     {" Histórico do Banco", 205},
                                     {" Valor", 75},
                                     {" No.Doc.", 70},
                                     {" Id Bco", 74},
                                     {" Id Provis.", 70},
                                     {" FtId", 70}});
    for (StringGrid *g : {grdSistema, grdBanco})
    {
        g->setRowCount(15);
        g->setMinimumHeight(22 * 15);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    grdSistema->gridModel()->cellStyle = [this](int c, int r, int role) { return estilo(true, c, r, role); };
    grdBanco->gridModel()->cellStyle = [this](int c, int r, int role) { return estilo(false, c, r, role); };

    QGridLayout *g =
        conciliacao::gradeEscolha(this, cmb_Loja, *m_conta, btnConsulta, edtInicial, edtFinal, {Rd_Filtro, Rd_Doc});

    auto *lido = new QGridLayout;
    lido->addWidget(rotulo(QStringLiteral("Banco Lido"), this), 0, 0);
    lido->addWidget(edtBancoLido, 0, 1);
    lido->addWidget(edtNomeBancoLido, 0, 2, 1, 3);
    lido->addWidget(rotulo(QStringLiteral("Conta Corrente"), this), 1, 0);
    lido->addWidget(edtContaLido, 1, 1);
    lido->addWidget(rotulo(QStringLiteral("Início"), this), 2, 0);
    lido->addWidget(edtInicio, 2, 1);
    lido->addWidget(rotulo(QStringLiteral("Fim"), this), 2, 2);
    lido->addWidget(edtFim, 2, 3);
    lido->setColumnStretch(4, 1);

    auto *topo = new QHBoxLayout;
    topo->addLayout(g, 3);
    topo->addLayout(lido, 2);

    auto *botoes = new QHBoxLayout;
    for (QToolButton *b : {btcExtrato, btcConsulta, ColorButton2, ColorButton3, btcGrava, ColorButton1})
        botoes->addWidget(b);
    botoes->addStretch(1);

    auto *listas = new QGridLayout;
    listas->addWidget(rotulo(QStringLiteral("Lançamentos no Sistema"), this), 0, 0);
    listas->addWidget(rotulo(QStringLiteral("Lançamentos Importados do OFX do Banco"), this), 0, 1);
    listas->addWidget(grdSistema, 1, 0);
    listas->addWidget(grdBanco, 1, 1);

    auto *v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addLayout(botoes);
    v->addWidget(rotulo(QStringLiteral("<Clique em um Item da Direita (Arquivo Banco) e depois no Item a Esquerda "
                                       "(Extrato Sistema), Para ignorar ou Lançar nosso Extrato dê duplo Click>"),
                        this));
    v->addLayout(listas, 1);
}

void TfrmBcoConcilia::FormShow()
{
    pLoja = QStringLiteral("00");
    extrato::preencheLojas(cmb_Loja, pLoja);
    if (cmb_Loja->count() == 1)
        edtBanco->setFocus();
    refaz();
}

QVariant TfrmBcoConcilia::estilo(bool sistema, int col, int row, int role) const
{
    const QList<int> &vista = sistema ? m_vistaLanctos : m_vistaLinhas;
    if (row < 1 || row > vista.size())
        return {};
    const int i = vista[row - 1];
    const bool marcado = sistema ? i == m_marcaLancto : i == m_marcaLinha;
    if (col == 0 && role == Qt::CheckStateRole)
        return QVariant(int(marcado ? Qt::Checked : Qt::Unchecked));
    if (sistema && m_lanctos[i].linha >= 0)
    {
        if (role == Qt::ForegroundRole)
            return QColor(Qt::darkGreen);
        if (role == Qt::FontRole)
        {
            QFont f;
            f.setBold(true);
            return f;
        }
    }
    if (!sistema && col == 1 && m_linhas[i].ignorado && role == Qt::ForegroundRole)
        return QColor(Qt::red);
    if (!sistema && role == Qt::FontRole && (col == 4 || (col == 1 && m_linhas[i].ignorado)))
    {
        QFont f;
        f.setBold(true);
        return f;
    }
    if (role == Qt::BackgroundRole)
        return row % 2 ? QColor(0xF0, 0xF8, 0xFF) : QColor(0xFF, 0xFF, 0xF0);
    return {};
}

bool TfrmBcoConcilia::somenteAbertos() const
{
    return Rd_Filtro->currentIndex() == 1;
}

// The two views from the full lists, under the filter.
void TfrmBcoConcilia::refaz()
{
    const bool abertos = somenteAbertos();
    m_vistaLanctos.clear();
    for (int i = 0; i < m_lanctos.size(); ++i)
        if (!abertos || m_lanctos[i].linha < 0)
            m_vistaLanctos << i;
    m_vistaLinhas.clear();
    for (int i = 0; i < m_linhas.size(); ++i)
        if (!abertos || (m_linhas[i].idExtrato.isEmpty() && !m_linhas[i].ignorado))
            m_vistaLinhas << i;
    grdSistema->setRowCount(1);
    grdSistema->setRowCount(qMax(15, int(m_vistaLanctos.size()) + 1));
    for (int r = 0; r < m_vistaLanctos.size(); ++r)
    {
        const Lancto &l = m_lanctos[m_vistaLanctos[r]];
        const QString idBanco = l.linha >= 0 ? m_linhas[l.linha].idBco : QString();
        grdSistema->setRows(r + 1, {m_vistaLanctos[r] == m_marcaLancto ? QStringLiteral(".") : QString(),
                                    l.linha >= 0 ? QStringLiteral("OK") : QString(), idBanco, l.data(), l.historico,
                                    br::formatMoney(l.valor), l.doc, l.idExtrato, l.descBco, l.codHist});
    }
    grdBanco->setRowCount(1);
    grdBanco->setRowCount(qMax(15, int(m_vistaLinhas.size()) + 1));
    for (int r = 0; r < m_vistaLinhas.size(); ++r)
    {
        const int i = m_vistaLinhas[r];
        const Linha &l = m_linhas[i];
        grdBanco->setRows(r + 1, {i == m_marcaLinha ? QStringLiteral(".") : QString(),
                                  l.ignorado ? QStringLiteral("Ignorado") : l.idExtrato, br::formatDate(l.data),
                                  l.memo, br::formatMoney(l.valor), l.doc, l.idBco, QString::number(i + 1), l.ftid});
    }
}

void TfrmBcoConcilia::btcExtratoClick()
{
    btcConsulta->setEnabled(false);
    const std::optional<conciliacao::Periodo> periodo =
        conciliacao::confereEscolha(this, cmb_Loja, pLoja, *m_conta, edtInicial, edtFinal);
    if (!periodo)
        return;
    const QString de = periodo->de;
    const QString ate = periodo->ate;
    QList<conciliacao::LanctoLido> lidos;
    const bool foi = janelas::passoBanco(this, {.local = LocalConcilia, .titulo = QStringLiteral("Banco de Dados")},
                                         [&]
                                         {
                                             if (janelas::conecta(this))
                                                 lidos = conciliacao::ConciliacaoSql(dados().FDConnection1)
                                                             .movimentos(m_conta->banco(), m_conta->agencia(),
                                                                         m_conta->conta(), de, ate);
                                         });
    dados().Desconecta();
    if (!foi)
        return;
    m_lanctos.clear();
    m_linhas.clear();
    m_marcaLancto = m_marcaLinha = -1;
    for (const conciliacao::LanctoLido &l : lidos)
    {
        Lancto n;
        n.idExtrato = l.idExtrato;
        n.doc = l.doc;
        n.datamov = l.datamov;
        n.historico = l.descLancto;
        n.descBco = l.descBco;
        n.valor = l.valor;
        n.anterior = l.conc.trimmed() == u"S";
        m_lanctos << n;
    }
    refaz();
    if (m_lanctos.isEmpty())
        return;
    for (QWidget *w : std::initializer_list<QWidget *>{btcExtrato, cmb_Loja, edtBanco, edtAgencia, edtConta,
                                                       btnConsulta, edtInicial, edtFinal})
        w->setEnabled(false);
    btcConsulta->setEnabled(true);
    btcConsulta->setFocus();
}

QString TfrmBcoConcilia::arquivoPasta()
{
    return programdir::file(ArquivoPasta);
}

void TfrmBcoConcilia::btcConsultaClick()
{
    pLoja = cmb_Loja->currentText().left(2);
    if (!dados().ChecaUsuLoja(pLoja))
    {
        Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + pLoja,
                 QStringLiteral("Seleção de Loja"));
        cmb_Loja->setFocus();
        return;
    }
    QString pasta = programdir::path() + QStringLiteral("ofx/");
    QFile f(arquivoPasta());
    if (f.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        const QString linha = QString::fromUtf8(f.readLine(4096)).trimmed();
        if (!linha.isEmpty())
            pasta = linha;
        f.close();
    }
    const QString arquivo = ui::openFileName(QStringLiteral("Extrato Bancário OFX"), pasta,
                                             QStringLiteral("Arquivos Importação Bancária (*.ofx *.OFX);;"
                                                            "Todos os Arquivos (*)"),
                                             this);
    if (!arquivo.isEmpty() && arquivo.contains(u'/'))
    {
        QSaveFile s(arquivoPasta());
        if (s.open(QIODevice::WriteOnly | QIODevice::Text))
        {
            s.write((arquivo.left(arquivo.lastIndexOf(u'/') + 1) + u'\n').toUtf8());
            s.commit();
        }
    }
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile())
    {
        Mensagem(QStringLiteral("Arquivo OFX não Encontrado"), QStringLiteral("Arquivo OFX"));
        return;
    }
    importa(arquivo);
}

bool TfrmBcoConcilia::importa(const QString &arquivo)
{
    TOFXReader r;
    r.OFXFile = arquivo;
    try
    {
        r.Import();
    }
    catch (const OFXErro &e)
    {
        ui::showMessage(QStringLiteral("Erro: ") + e.texto(), QString(), ui::MsgKind::Error, this);
        return false;
    }
    edtBancoLido->setText(TFuncGerais::ZeroEsquerda(r.BankID.trimmed(), 4));
    edtNomeBancoLido->setText(r.BankName);
    edtContaLido->setText(r.AccountID);
    edtInicio->setText(r.DateStart);
    edtFim->setText(r.DateEnd);

    QList<Linha> linhas;
    linhas.reserve(r.Count());
    QDate menor, maior;
    for (int i = 0; i < r.Count(); ++i)
    {
        const TOFXItem &t = r.Get(i);
        Linha l;
        l.data = t.MovDate;
        l.memo = t.Description;
        l.doc = t.Document;
        l.id = t.ID;
        l.valor = valorArquivo(t.Value);
        l.idBco = TFuncGerais::ZeroEsquerda(t.ID.mid(8, 9), 9);
        l.ftid = t.ID.left(20).leftJustified(20, u' ');
        if (l.data.isValid())
        {
            menor = menor.isValid() ? qMin(menor, l.data) : l.data;
            maior = maior.isValid() ? qMax(maior, l.data) : l.data;
        }
        linhas << l;
    }
    for (Lancto &l : m_lanctos)
        l.linha = -1, l.guardado = false;
    m_linhas.clear();
    m_marcaLinha = -1;

    const QString banco = m_conta->banco();
    const QString conta = m_conta->conta();
    if (TFuncGerais::ZeroEsquerda(TFormBase::So_Numeros(r.BankID), 4) != banco)
    {
        refaz();
        Mensagem(QStringLiteral("Extrato Lido Difere de Banco do nosso Extrato"), QStringLiteral("Banco"));
        return false;
    }
    if (TFuncGerais::ZeroEsquerda(TFormBase::So_Numeros(r.AccountID), 11) != conta &&
        TFuncGerais::ZeroEsquerda(TFormBase::So_Numeros(r.AccountID.mid(4)), 11) != conta)
    {
        refaz();
        Mensagem(QStringLiteral("Conta Lida difere da Conta do Extrato"), QStringLiteral("Banco"));
        return false;
    }

    // lines saved by an earlier reconciliation, by key
    QHash<QString, int> guardadas;
    if (menor.isValid())
    {
        QList<conciliacao::LinhaGuardada> lidas;
        const bool foi =
            janelas::passoBanco(this, {.local = LocalConcilia, .titulo = QStringLiteral("Banco de Dados")},
                                [&]
                                {
                                    if (janelas::conecta(this))
                                        lidas = conciliacao::ConciliacaoSql(dados().FDConnection1)
                                                    .guardadas(banco + conta, invertida(menor), invertida(maior));
                                });
        dados().Desconecta();
        if (!foi)
        {
            refaz();
            return false;
        }
        for (const conciliacao::LinhaGuardada &g : lidas)
            guardadas.insert(g.chave, g.idExtrato);
    }
    m_linhas = linhas;
    QHash<QString, int> porId;
    for (int i = 0; i < m_lanctos.size(); ++i)
        porId.insert(m_lanctos[i].idExtrato, i);
    QHash<QString, int> chaves;
    QStringList repetidas;
    for (int i = 0; i < m_linhas.size(); ++i)
    {
        Linha &l = m_linhas[i];
        const QString chave = (banco + conta + l.ftid.trimmed()).leftJustified(35, u'.', true);
        if (chaves.contains(chave))
            repetidas << QStringLiteral("%1 (linhas %2 e %3)").arg(l.ftid.trimmed()).arg(chaves[chave] + 1).arg(i + 1);
        else
            chaves.insert(chave, i);
        const int fk = guardadas.value(chave, 0);
        if (fk <= 0)
            continue;
        l.idExtrato = QString::number(fk);
        l.guardado = true;
        const auto e = porId.constFind(l.idExtrato);
        if (e != porId.cend() && m_lanctos[*e].linha < 0)
        {
            m_lanctos[*e].linha = i;
            m_lanctos[*e].guardado = true;
            l.lancto = *e;
        }
    }
    pareiaAutomatico();
    refaz();
    btcConsulta->setEnabled(false);
    if (!repetidas.isEmpty())
        Mensagem(QStringLiteral("Identificação (FITID) repetida no arquivo: ") + repetidas.join(QStringLiteral(", ")) +
                     QStringLiteral(". A gravação será recusada."),
                 QStringLiteral("Arquivo OFX"));
    return true;
}

// Each free entry in list order takes the first free line of its amount and date, one whose memo is the entry's
// bank history first: lines found through a hash of amount and date, not by a scan per entry.
void TfrmBcoConcilia::pareiaAutomatico()
{
    QHash<QPair<qint64, qint64>, QList<int>> livres;
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas[i].idExtrato.isEmpty() && !m_linhas[i].ignorado && m_linhas[i].data.isValid())
            livres[{m_linhas[i].valor.raw(), m_linhas[i].data.toJulianDay()}] << i;
    const bool docBanco = Rd_Doc->currentIndex() == 0;
    for (int e = 0; e < m_lanctos.size(); ++e)
    {
        Lancto &l = m_lanctos[e];
        if (l.linha >= 0 || l.anterior)
            continue;
        const QDate d = QDate::fromString(QStringLiteral("20") + l.datamov, QStringLiteral("yyyyMMdd"));
        auto it = livres.find({l.valor.raw(), d.toJulianDay()});
        if (it == livres.end() || it->isEmpty())
            continue;
        const QString memo = l.descBco.trimmed().toUpper();
        qsizetype escolhida = 0;
        for (qsizetype k = 0; k < it->size(); ++k)
            if (m_linhas[(*it)[k]].memo.trimmed().toUpper() == memo)
            {
                escolhida = k;
                break;
            }
        const int linha = (*it)[escolhida];
        it->removeAt(escolhida);
        pareia(e, linha);
        if (docBanco)
            l.doc = m_linhas[linha].doc.left(9);
    }
}

void TfrmBcoConcilia::pareia(int lancto, int linha)
{
    m_lanctos[lancto].linha = linha;
    m_linhas[linha].lancto = lancto;
    m_linhas[linha].idExtrato = m_lanctos[lancto].idExtrato;
}

// The pairing is undone on the entry and on the very line it holds.
void TfrmBcoConcilia::desfaz(int lancto)
{
    Lancto &l = m_lanctos[lancto];
    if (l.linha >= 0)
    {
        m_linhas[l.linha].idExtrato.clear();
        m_linhas[l.linha].lancto = -1;
    }
    l.linha = -1;
}

void TfrmBcoConcilia::grdBancoClick(int row)
{
    if (row < 1 || row > m_vistaLinhas.size())
        return;
    const int i = m_vistaLinhas[row - 1];
    if (!m_linhas[i].data.isValid())
        return;
    m_marcaLinha = m_marcaLinha == i ? -1 : i;
    refaz();
}

void TfrmBcoConcilia::grdSistemaClick(int row)
{
    if (row < 1 || row > m_vistaLanctos.size())
        return;
    const int e = m_vistaLanctos[row - 1];
    Lancto &l = m_lanctos[e];
    const auto desmarca = [this](int lancto)
    {
        if (m_lanctos[lancto].guardado)
        {
            Mensagem(QStringLiteral("Conciliação já Gravada, não pode ser desfeita"), TituloConcilia);
            return;
        }
        desfaz(lancto);
    };
    if (m_marcaLancto == e)
    {
        if (l.linha >= 0)
        {
            if (!Confirma(QStringLiteral("Registro Conciliado, Deseja desmarcar ?")))
                return;
            desmarca(e);
        }
        m_marcaLancto = -1;
        refaz();
        return;
    }
    m_marcaLancto = e;
    if (m_marcaLinha < 0)
    {
        refaz();
        return;
    }
    if (l.linha >= 0)
    {
        if (Confirma(QStringLiteral("Registro Conciliado, Deseja desmarcar ?")))
            desmarca(e);
        refaz();
        return;
    }
    Linha &b = m_linhas[m_marcaLinha];
    QString recusa;
    if (b.ignorado)
        recusa = QStringLiteral("Lançamento do Banco Ignorado");
    else if (!b.idExtrato.isEmpty())
        recusa = QStringLiteral("Lançamento do Banco já Conciliado");
    else if (l.anterior)
        recusa = QStringLiteral("Lançamento já Conciliado em Conciliação Anterior");
    else if (l.valor != b.valor)
        recusa = QStringLiteral("Valores Incompatíveis");
    if (!recusa.isEmpty())
    {
        Mensagem(recusa, TituloConcilia);
        m_marcaLancto = -1;
        refaz();
        return;
    }
    if (l.datamov != invertida(b.data))
    {
        if (!Confirma(QStringLiteral("Datas Incompatíveis. Confirma Conciliação ?")))
        {
            m_marcaLancto = -1;
            refaz();
            return;
        }
        if (Confirma(QStringLiteral("Grava a Data do Banco no nosso Extrato ?")))
            l.datamov = invertida(b.data);
    }
    l.doc = b.doc.left(9);
    pareia(e, m_marcaLinha);
    refaz();
}

void TfrmBcoConcilia::grdBancoDblClick(int row)
{
    if (row < 1 || row > m_vistaLinhas.size())
        return;
    const int i = m_vistaLinhas[row - 1];
    Linha &l = m_linhas[i];
    if (!l.data.isValid())
        return;
    if (l.ignorado)
    {
        if (Confirma(QStringLiteral("Deseja Desmarcar como Ignorado ?")))
            l.ignorado = false;
        refaz();
        return;
    }
    if (!l.idExtrato.isEmpty())
    {
        Mensagem(QStringLiteral("Lançamento do Banco já Conciliado"), TituloConcilia);
        return;
    }
    if (Confirma(QStringLiteral("Deseja Lançar no Nosso Movimento Bancário ?")))
    {
        criaLancto(i);
        return;
    }
    if (Confirma(QStringLiteral("Deseja Ignorar esse Lançamento ?")))
        l.ignorado = true;
    refaz();
}

void TfrmBcoConcilia::criaLancto(int linha)
{
    const Linha b = m_linhas[linha];
    const LinhaDoExtrato linhaBanco{.banco = m_conta->banco(),
                                    .agencia = m_conta->agencia(),
                                    .conta = m_conta->conta(),
                                    .nomeBanco = edtNomeBanco->text(),
                                    .nomeAgencia = edtNomeAgencia->text(),
                                    .loja = cmb_Loja->currentIndex(),
                                    .doc = b.doc,
                                    .valor = br::formatMoney(b.valor.abs()),
                                    .data = br::formatDate(b.data),
                                    .obs = b.memo};
    QPointer<TfrmBcoEntraExtrato> w = b.valor > Money() ? new TfrmBcoEntraExtrato(linhaBanco, this)
                                                        : new TfrmBcoSaiExtrato(linhaBanco, this);
    ui::execModal(w);
    if (!w)
        return;
    const std::optional<ExtratoGravado> gravado = w->gravado();
    delete w.data();
    if (!gravado)
        return;
    const QString id = gravado->idExtrato;
    const QString historico = gravado->historico;
    Lancto n;
    n.idExtrato = id;
    n.doc = b.doc;
    n.datamov = invertida(b.data);
    n.historico = campoHistorico(historico, 2);
    n.codHist = campoHistorico(historico, 1);
    n.descBco = b.memo;
    n.valor = b.valor;
    m_lanctos << n;
    pidextrato = id;
    pareia(int(m_lanctos.size()) - 1, linha);
    refaz();
}

void TfrmBcoConcilia::Rd_FiltroClick()
{
    refaz();
}

void TfrmBcoConcilia::ColorButton2Click()
{
    if (edtBanco->text().trimmed().isEmpty() || edtAgencia->text().trimmed().isEmpty() ||
        edtConta->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Para Consultar Informe o Banco,Ag. e Conta"));
        edtBanco->setFocus();
        return;
    }
    if (edtInicial->text().size() < 6 || edtFinal->text().size() < 6)
    {
        Mensagem(QStringLiteral("Para Consultar Informe as Datas"));
        edtInicial->setFocus();
        return;
    }
    if (cmb_Loja->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Informe a Loja"));
        cmb_Loja->setFocus();
        return;
    }
    QPointer<TfrmSelecionaReceber> w = new TfrmSelecionaReceber({.lojaIndice = cmb_Loja->currentIndex(),
                                                                 .banco = edtBanco->text(),
                                                                 .nomeBanco = edtNomeBanco->text(),
                                                                 .agencia = edtAgencia->text(),
                                                                 .nomeAgencia = edtNomeAgencia->text(),
                                                                 .conta = edtConta->text(),
                                                                 .inicio = edtInicial->text(),
                                                                 .fim = edtFinal->text()},
                                                                this);
    ui::execModal(w);
    delete w.data();
}

QString TfrmBcoConcilia::tripa1() const
{
    const QString banco = m_conta->banco();
    const QString conta = m_conta->conta();
    QStringList campos;
    for (const Linha &l : m_linhas)
    {
        if (!l.data.isValid())
            continue;
        const QString memo = l.ignorado ? QStringLiteral("Ignorado-") + l.memo.left(26) : l.memo.left(35);
        campos << limpaTripa((banco + conta + l.ftid.trimmed()).leftJustified(35, u'.', true)) << invertida(l.data)
               << l.valor.toString(2) << limpaTripa(l.doc.left(15))
               << (l.idExtrato.isEmpty() || l.ignorado ? QStringLiteral("0") : l.idExtrato) << limpaTripa(memo);
    }
    return campos.join(u'|');
}

QString TfrmBcoConcilia::tripa2() const
{
    QStringList campos;
    for (const Lancto &l : m_lanctos)
        if (l.linha >= 0 && !l.guardado)
            campos << l.idExtrato << limpaTripa(l.doc.left(12)) << l.datamov;
    return campos.join(u'|');
}

void TfrmBcoConcilia::btcGravaClick()
{
    if (!Confirma(QStringLiteral("Podemos Gravar em Nosso Banco de Dados ?")))
        return;
    const bool algum = std::any_of(m_lanctos.cbegin(), m_lanctos.cend(), [](const Lancto &l) { return l.linha >= 0; });
    if (!algum && !Confirma(QStringLiteral("Não Achei Nenhum Registro Conciliado, Deseja Continuar ?")))
        return;
    if (std::none_of(m_linhas.cbegin(), m_linhas.cend(), [](const Linha &l) { return !l.memo.isEmpty(); }))
    {
        Mensagem(QStringLiteral("Não Achei Nenhum Lançamento Bancário"), TituloConcilia);
        return;
    }
    db::FunctionAnswer resposta;
    const bool foi =
        janelas::passoBanco(this, {.local = LocalConcilia, .titulo = QStringLiteral("Banco de Dados")},
                            [&]
                            {
                                if (janelas::conecta(this))
                                    resposta = conciliacao::ConciliacaoSql(dados().FDConnection1)
                                                   .concilia(m_conta->banco(), m_conta->agencia(), m_conta->conta(),
                                                             sessao().idUsuario, tripa1(), tripa2());
                            });
    dados().Desconecta();
    if (foi && resposta)
    {
        Mensagem(QStringLiteral("Gravação Bem Sucedida"), TituloConcilia);
        close();
        return;
    }
    // the pairings stay on screen: the user can correct and save again
    Mensagem(QStringLiteral("Problemas na Gravação, tente mais tarde, por favor"), TituloConcilia);
    if (foi && !resposta.text.isEmpty())
        Mensagem(resposta.text, TituloConcilia);
}

void TfrmBcoConcilia::ColorButton1Click()
{
    if (Confirma(QStringLiteral("Deseja Abandonar ?")))
        close();
}

void TfrmBcoConcilia::closeEvent(QCloseEvent *event)
{
    liberaConsultaCompartilhada(dados());
    TFormBase::closeEvent(event);
}
