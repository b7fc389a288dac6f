#include "finance/dre/frm_ParamDRE.h"

#include "core/Controles.h"
#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "finance/dre/LayoutsDre.h"
#include "finance/dre/frm_DreInfDet.h"
#include "finance/dre/frm_DreInfTit.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

using janelas::rotulo;

namespace
{
const QString TituloTitulos = QStringLiteral("Títulos");
const QString LocalDre = QStringLiteral("Erro frm_ParamDRE, Dre_Pai/Dre_Filho");
constexpr int LinhasParamDre = 14;
constexpr int MaiorNumero = 99; // two digits for a title or a subtitle

QString z2(int n)
{
    return TFuncGerais::completaZerosEsquerda(QString::number(n), 2);
}
int numeroTitulo(const QString &codigo)
{
    return codigo.left(2).toInt();
}
int numeroSub(const QString &codigo)
{
    return codigo.size() >= 5 ? codigo.mid(3, 2).toInt() : 0;
}
QString codigo(const StringGrid *g, int r)
{
    return g->Cells(0, r).trimmed();
}
bool temCodigo(const StringGrid *g, int r)
{
    return codigo(g, r).size() >= 2;
}
// The data rows of a grid.
QList<QStringList> linhas(const StringGrid *g)
{
    QList<QStringList> l;
    for (int r = 1; r < g->RowCount(); ++r)
        l << g->Rows(r);
    return l;
}
// Rows written from row 1 on; the grid keeps at least its starting rows and one free row beyond 13.
void escreve(StringGrid *g, const QList<QStringList> &l)
{
    g->setRowCount(1);
    g->setRowCount(qMax(LinhasParamDre, int(l.size()) + (l.size() >= LinhasParamDre - 1 ? 2 : 1)));
    for (int i = 0; i < l.size(); ++i)
        g->setRows(i + 1, l[i]);
}
void pinta(StringGrid *g, bool negritoTitulos)
{
    g->setOnDrawCell(
        [g, negritoTitulos](QPainter &p, int col, int row, const QRect &rect)
        {
            p.fillRect(rect, QColor(234, 244, 253));
            QFont f = p.font();
            f.setBold(row == 0 || (negritoTitulos && col == 1 && codigo(g, row).size() < 4 && row > 0 &&
                                   !codigo(g, row).isEmpty()));
            p.setFont(f);
            p.drawText(rect.adjusted(1, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter, g->Cells(col, row));
        });
}
} // namespace

TfrmParamDRE::TfrmParamDRE(QWidget *parent) : TFormBase(parent)
{
    setupUi();
    FormCreate();
    OnKeyPress(edtNomeDRE, &TfrmParamDRE::edtNomeDREKeyPress);
    connect(btnNovo, &QPushButton::clicked, this, &TfrmParamDRE::btnNovoClick);
    connect(btnEditar, &QPushButton::clicked, this, &TfrmParamDRE::btnEditarClick);
    connect(btnDeletar, &QPushButton::clicked, this, &TfrmParamDRE::btnDeletarClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmParamDRE::btnSalvarClick);
    connect(btnDesfaz, &QPushButton::clicked, this, &TfrmParamDRE::btnDesfazClick);
    connect(BtcClonar, &QPushButton::clicked, this, &TfrmParamDRE::BtcClonarClick);
    connect(StringGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &atual) { StringGridSelectCell(atual.column(), ::StringGrid::linhaDe(atual)); });
    connect(StringGrid, &QWidget::customContextMenuRequested, this, &TfrmParamDRE::StringGridMouseDown);
    connect(StringGrid, &QAbstractItemView::doubleClicked, this, &TfrmParamDRE::StringGridDblClick);
    connect(StringGrid1, &QAbstractItemView::doubleClicked, this, &TfrmParamDRE::StringGrid1DblClick);
    connect(Rd_Insere->findChild<QButtonGroup *>(), &QButtonGroup::idClicked, this, &TfrmParamDRE::Rd_InsereClick);
    connect(Rd_InsFilho->findChild<QButtonGroup *>(), &QButtonGroup::idClicked, this, &TfrmParamDRE::Rd_InsFilhoClick);
}

TfrmParamDRE::~TfrmParamDRE() = default;

void TfrmParamDRE::setupUi()
{
    setObjectName(QStringLiteral("frmParamDRE"));
    setWindowTitle(QStringLiteral("Parametriza DRE"));
    resize(1060, 640);
    cmbDRE = new QComboBox(this);
    cmbDRE->setObjectName(QStringLiteral("cmbDRE"));
    cmbDRE->setMinimumWidth(360);
    edtNomeDRE = new QLineEdit(this);
    edtNomeDRE->setObjectName(QStringLiteral("edtNomeDRE"));
    setMaxLength(edtNomeDRE, 60);
    edtNomeDRE->setMinimumWidth(360);
    auto novaGrade = [this](const QString &nome)
    {
        auto *g = new ::StringGrid(this);
        g->setObjectName(nome);
        return g;
    };
    StringGrid = novaGrade(QStringLiteral("StringGrid"));
    StringGrid->setColCount(3);
    janelas::montaTitulos(StringGrid, {{"Código", 100}, {"Título/Sub Título", 395}, {"Tipo", 70}});
    StringGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    StringGrid1 = novaGrade(QStringLiteral("StringGrid1"));
    StringGrid1->setColCount(6);
    janelas::montaTitulos(StringGrid1, {{"Código", 55},
                                        {"Operando, Título, Sub Título ou Conta", 270},
                                        {"Op", 25},
                                        {"Código", 64},
                                        {"Operando", 270},
                                        {"Tp", 15}});
    StringGridA = novaGrade(QStringLiteral("StringGridA"));
    StringGridA->setColCount(3);
    StringGridB = novaGrade(QStringLiteral("StringGridB"));
    StringGridB->setColCount(6);
    StringGridP = novaGrade(QStringLiteral("StringGridP"));
    StringGridP->setColCount(5);
    for (int c = 0; c < 5; ++c)
        StringGridP->setCells(c, 0,
                              QStringList{QStringLiteral("Códigos"), QStringLiteral("Tit.1"), QStringLiteral("Tit.2"),
                                          QStringLiteral("Oper"), QStringLiteral("Tipo")}[c]);
    for (auto *g : {StringGridA, StringGridB, StringGridP})
        g->hide();
    for (auto *g : {StringGrid, StringGrid1})
    {
        g->setRowCount(LinhasParamDre);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
    }
    StringGridB->setRowCount(LinhasParamDre);
    StringGridA->setRowCount(LinhasParamDre);
    pinta(StringGrid, true);
    pinta(StringGrid1, false);

    auto botao = [this](const char *nome, const QString &texto)
    {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        return b;
    };
    btnNovo = botao("btnNovo", QStringLiteral("Novo"));
    btnEditar = botao("btnEditar", QStringLiteral("Alterar"));
    btnDeletar = botao("btnDeletar", QStringLiteral("Excluir"));
    btnSalvar = botao("btnSalvar", QStringLiteral("Gravar"));
    btnDesfaz = botao("btnDesfaz", QStringLiteral("Desfazer"));
    BtcClonar = botao("BtcClonar", QStringLiteral("Clonar DRE"));
    Rd_Insere = new TRadioGroup(QStringLiteral("           Opções   "),
                                {QStringLiteral("0 Insere Título"), QStringLiteral("1 Insere Sub Título"),
                                 QStringLiteral("2 Exclui Linha"), QStringLiteral("3 Abandona")},
                                this);
    Rd_Insere->setObjectName(QStringLiteral("Rd_Insere"));
    Rd_InsFilho = new TRadioGroup(QStringLiteral("           Opções   "),
                                  {QStringLiteral("0 Categoria Financeira"), QStringLiteral("1 Insere Variáveis"),
                                   QStringLiteral("2 Insere Fórmulas"), QStringLiteral("3 Abandona")},
                                  this);
    Rd_InsFilho->setObjectName(QStringLiteral("Rd_InsFilho"));
    Rd_Insere->hide();
    Rd_InsFilho->hide();

    auto *topo = new QGridLayout;
    topo->addWidget(rotulo(QStringLiteral("DRE"), this), 0, 0);
    topo->addWidget(cmbDRE, 0, 1);
    topo->addWidget(BtcClonar, 0, 2);
    topo->addWidget(rotulo(QStringLiteral("Nome"), this), 1, 0);
    topo->addWidget(edtNomeDRE, 1, 1);
    topo->setColumnStretch(3, 1);
    auto *botoes = new QHBoxLayout;
    for (auto *b : {btnNovo, btnEditar, btnDeletar, btnSalvar, btnDesfaz})
        botoes->addWidget(b);
    botoes->addStretch();

    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(new QLabel(QStringLiteral("<b>Títulos e Sub Títulos da DRE</b>"), this));
    auto *grades = new QHBoxLayout;
    grades->addWidget(StringGrid, 1);
    auto *opcoes = new QVBoxLayout;
    opcoes->addWidget(Rd_Insere);
    opcoes->addWidget(Rd_InsFilho);
    opcoes->addStretch();
    grades->addLayout(opcoes);
    esquerda->addLayout(grades, 1);
    esquerda->addWidget(new QLabel(QStringLiteral("Duplo Click define Itens do Título ou Sub Título, "), this));
    esquerda->addWidget(new QLabel(QStringLiteral("Clique sobre uma linha e depois c/ Botão Direito do mouse p/ "
                                                  "Inserir novo Título ou Sub Título abaixo"),
                                   this));
    esquerda->addWidget(new QLabel(QStringLiteral("<b>Detalhamento da Composição de Títulos e Sub Títulos</b>"), this));
    esquerda->addWidget(StringGrid1, 1);
    esquerda->addWidget(new QLabel(QStringLiteral("Duplo click sobre a linha a ser Excluída"), this));

    auto *v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addLayout(botoes);
    v->addLayout(esquerda, 1);
}

void TfrmParamDRE::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (!m_mostrada)
        FormShow();
}

void TfrmParamDRE::FormShow()
{
    m_mostrada = true;
    Botoes(janelas::Estado::Repouso);
    pId_DRE = 0;
    CarregaCmbDRE();
    StringGrid->setEnabled(false);
    StringGrid1->setEnabled(false);
    edtNomeDRE->setEnabled(false);
}

void TfrmParamDRE::Botoes(janelas::Estado estado)
{
    pOperacao = estado;
    // Clonar, Novo, Alterar, Gravar, Excluir, Desfazer
    static const QMap<janelas::Estado, QList<bool>> tabela = {
        {janelas::Estado::Inclui, {false, false, false, true, false, true}},
        {janelas::Estado::Altera, {false, false, false, true, false, true}},
        {janelas::Estado::Exclui, {false, false, false, false, true, true}},
        {janelas::Estado::Repouso, {true, true, true, false, true, false}},
        {janelas::Estado::Clona, {true, false, false, true, false, false}},
    };
    const auto it = tabela.constFind(estado);
    if (it == tabela.constEnd())
        return;
    const QList<QPushButton *> b = {BtcClonar, btnNovo, btnEditar, btnSalvar, btnDeletar, btnDesfaz};
    for (int i = 0; i < b.size(); ++i)
        b[i]->setEnabled((*it)[i]);
}

void TfrmParamDRE::conecta()
{
    janelas::conecta(this);
}

void TfrmParamDRE::CarregaCmbDRE()
{
    dre::preencheLista(this, cmbDRE, LocalDre);
}

void TfrmParamDRE::LimpaGrades()
{
    for (auto *g : {StringGrid, StringGrid1, StringGridA, StringGridB})
        TFuncGerais::LimpaGrid(*g, LinhasParamDre);
}

int TfrmParamDRE::ContaGrade(const ::StringGrid &grade)
{
    int n = 0;
    for (int r = 1; r < grade.RowCount(); ++r)
        n += temCodigo(&grade, r) ? 1 : 0;
    return n;
}

int TfrmParamDRE::selecionada() const
{
    if (cmbDRE->currentIndex() < 0)
        return 0;
    return TFuncGerais::So_NumerosT(TFuncGerais::Le_Campo(2, cmbDRE->currentText())).toInt();
}

bool TfrmParamDRE::carregaDre()
{
    LimpaGrades();
    QList<dre::Linha> l;
    if (!janelas::passoBanco(this, dre::falha(LocalDre),
                             [&]
                             {
                                 conecta();
                                 l = dre::LayoutsSql(dados().FDConnection1).linhas(pId_DRE);
                             }))
        return false;
    QList<QStringList> titulos, detalhes;
    for (const dre::Linha &x : l)
    {
        if (x.tituloOuSub())
        {
            QString c = x.chave.trimmed();
            if (c.endsWith(u'.'))
                c.chop(1);
            titulos << QStringList{c, x.desc1, x.oper};
        }
        else
        {
            const dre::Chave k = dre::separaChave(x);
            detalhes << QStringList{k.dono, x.desc1, x.oper, k.operando, x.desc2, x.tipo};
        }
    }
    escreve(StringGrid, titulos);
    escreve(StringGrid1, detalhes);
    TFuncGerais::CopiaGrid(*StringGrid, *StringGridA);
    TFuncGerais::CopiaGrid(*StringGrid1, *StringGridB);
    return true;
}

void TfrmParamDRE::btnNovoClick()
{
    Botoes(janelas::Estado::Inclui);
    pId_DRE = 0;
    cmbDRE->setEnabled(false);
    cmbDRE->setCurrentIndex(-1);
    edtNomeDRE->setEnabled(true);
    edtNomeDRE->clear();
    LimpaGrades();
    pPublilcLinha = 0;
    edtNomeDRE->setFocus();
}

void TfrmParamDRE::edtNomeDREKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13))
        return;
    if (edtNomeDRE->text().trimmed().size() >= 3)
    {
        StringGrid->setEnabled(true);
        StringGrid1->setEnabled(true);
        StringGrid->setFocus();
        return;
    }
    Mensagem(QStringLiteral("Informe um Apelido para essa DRE, por favor"), dre::TituloDre);
    Botoes(janelas::Estado::Repouso);
}

bool TfrmParamDRE::carregaEscolhida()
{
    if (cmbDRE->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Selecione a DRE, por favor"), dre::TituloDre);
        return false;
    }
    edtNomeDRE->setText(TFuncGerais::Le_Campo(1, cmbDRE->currentText()));
    pId_DRE = selecionada();
    return carregaDre();
}

void TfrmParamDRE::btnEditarClick()
{
    if (!carregaEscolhida())
        return;
    if (!Confirma(QStringLiteral("Deseja Alterar essa DRE ?")))
        return;
    Botoes(janelas::Estado::Altera);
    FiltraGrade();
    cmbDRE->setEnabled(false);
    StringGrid->setEnabled(true);
    StringGrid1->setEnabled(true);
}

void TfrmParamDRE::BtcClonarClick()
{
    if (cmbDRE->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Selecione a DRE, por favor"), dre::TituloDre);
        return;
    }
    if (!Confirma(QStringLiteral("Deseja Clonar essa DRE ?")))
    {
        LimpaGrades();
        return;
    }
    pId_DRE = selecionada();
    const bool lido = carregaDre();
    pId_DRE = 0; // saving a clone makes a new layout
    if (!lido)
        return;
    if (!Confirma(QStringLiteral("Confima ?")))
    {
        LimpaGrades();
        return;
    }
    Botoes(janelas::Estado::Clona);
    FiltraGrade();
    cmbDRE->setEnabled(false);
    StringGrid->setEnabled(true);
    StringGrid1->setEnabled(true);
    edtNomeDRE->setEnabled(true);
    edtNomeDRE->setFocus();
}

bool TfrmParamDRE::chamaFuncao(bool grava)
{
    db::FunctionAnswer resposta;
    if (!janelas::passoBanco(this, dre::falha(LocalDre),
                             [&]
                             {
                                 conecta();
                                 dre::LayoutsSql sql(dados().FDConnection1);
                                 const QString nome = edtNomeDRE->text().trimmed();
                                 resposta =
                                     grava ? sql.grava(pId_DRE, nome, pTripa) : sql.exclui(pId_DRE, nome, pTripa);
                             }))
        return false;
    // only the success answer counts: a refusal is the function's own reason
    if (!resposta)
    {
        Mensagem(resposta.text, dre::TituloDre);
        return false;
    }
    return true;
}

void TfrmParamDRE::btnDeletarClick()
{
    if (!carregaEscolhida())
        return;
    if (!Confirma(QStringLiteral("Deseja Excluir essa DRE ?")))
    {
        LimpaGrades();
        return;
    }
    Botoes(janelas::Estado::Exclui);
    if (!chamaFuncao(false))
        return;
    Mensagem(QStringLiteral("DRE Excluída com Sucesso"), dre::TituloDre);
    btnDesfazClick();
    CarregaCmbDRE();
    LimpaGrades();
    cmbDRE->setFocus();
}

void TfrmParamDRE::btnSalvarClick()
{
    const janelas::Estado antes = pOperacao;
    pOperacao = janelas::Estado::Gravando;
    if (edtNomeDRE->text().trimmed().size() < 3)
    {
        Mensagem(QStringLiteral("Informe um Apelido para essa DRE, por favor"), dre::TituloDre);
        btnDesfazClick();
        return;
    }
    const int a = ContaGrade(*StringGrid);
    const int b = ContaGrade(*StringGridB);
    if (a + b == 0)
    {
        Mensagem(QStringLiteral("Defina os Campos da DRE antes de Gravar"), dre::TituloDre);
        btnDesfazClick();
        return;
    }
    if (!Confirma(QStringLiteral("Deseja Gravar a DRE ?")))
    {
        btnDesfazClick();
        return;
    }
    QList<QStringList> p;
    for (int r = 1; r < StringGrid->RowCount(); ++r)
        if (temCodigo(StringGrid, r))
            p << QStringList{codigo(StringGrid, r), StringGrid->Cells(1, r), QStringLiteral(" "),
                             StringGrid->Cells(2, r).trimmed().left(1), QStringLiteral(" ")};
    for (int r = 1; r < StringGridB->RowCount(); ++r)
        if (temCodigo(StringGridB, r))
            p << QStringList{codigo(StringGridB, r) + StringGridB->Cells(3, r).trimmed(), StringGridB->Cells(1, r),
                             StringGridB->Cells(4, r), StringGridB->Cells(2, r), StringGridB->Cells(5, r)};
    std::stable_sort(p.begin(), p.end(), [](const QStringList &x, const QStringList &y) { return x[0] < y[0]; });
    StringGridP->setRowCount(a + b + 1);
    QStringList campos;
    for (int i = 0; i < p.size(); ++i)
    {
        StringGridP->setRows(i + 1, p[i]);
        if (p[i][0].size() < 2)
            continue;
        for (const QString &c : p[i])
            campos << TFuncGerais::campoTripa(c);
    }
    pTripa = campos.join(u'|');
    if (!chamaFuncao(true))
    {
        pOperacao = antes;
        return;
    }
    Mensagem(QStringLiteral("Gravado com Sucesso"), dre::TituloDre);
    btnDesfazClick();
    CarregaCmbDRE();
    LimpaGrades();
}

void TfrmParamDRE::btnDesfazClick()
{
    Esconde();
    StringGrid->setEnabled(false);
    StringGrid1->setEnabled(false);
    edtNomeDRE->clear();
    edtNomeDRE->setEnabled(false);
    cmbDRE->setEnabled(true);
    Botoes(janelas::Estado::Repouso);
}

// ---- Line editing

void TfrmParamDRE::StringGridSelectCell(int, int ARow)
{
    pPublilcLinha = ARow;
    FiltraGrade();
}

void TfrmParamDRE::FiltraGrade()
{
    const int r = pPublilcLinha;
    if (r < 1 || r >= StringGrid->RowCount() || !temCodigo(StringGrid, r))
        return;
    const QString dono = codigo(StringGrid, r);
    QList<QStringList> l;
    for (int i = 1; i < StringGridB->RowCount(); ++i)
        if (codigo(StringGridB, i) == dono)
            l << StringGridB->Rows(i);
    escreve(StringGrid1, l);
}

void TfrmParamDRE::Esconde()
{
    Rd_Insere->setItemIndex(-1);
    Rd_InsFilho->setItemIndex(-1);
    Rd_Insere->hide();
    Rd_InsFilho->hide();
    StringGrid->setEnabled(pOperacao != janelas::Estado::Repouso);
    StringGrid1->setEnabled(pOperacao != janelas::Estado::Repouso);
    StringGrid->setFocus();
}

bool TfrmParamDRE::podeChamarOpcoes()
{
    const int r = StringGrid->Row();
    if (r == 1 || StringGrid->Cells(1, r).trimmed().size() >= 2)
        return true;
    Mensagem(QStringLiteral("ATENÇÃO: Clique sobre uma Linha com Conteúdo p/Inserir a Próxima"),
             QStringLiteral("Inserir Linha"));
    return false;
}

void TfrmParamDRE::StringGridMouseDown()
{
    if (!podeChamarOpcoes())
        return;
    StringGrid->setEnabled(false);
    StringGrid1->setEnabled(false);
    Rd_Insere->show();
}

void TfrmParamDRE::StringGridDblClick()
{
    if (!podeChamarOpcoes())
        return;
    StringGrid->setEnabled(false);
    StringGrid1->setEnabled(false);
    Rd_InsFilho->show();
}

void TfrmParamDRE::Rd_InsereClick()
{
    const int r = StringGrid->Row();
    switch (Rd_Insere->ItemIndex())
    {
    case 0:
    case 1:
        insereTitulo(Rd_Insere->ItemIndex() == 0);
        break;
    case 2:
        excluiLinha(r);
        break;
    default:
        break;
    }
    Esconde();
}

void TfrmParamDRE::excluiLinha(int r)
{
    const QString c = codigo(StringGrid, r);
    if (!Confirma(QStringLiteral("Exclui a Linha ") + StringGrid->Cells(0, r) +
                  QStringLiteral(" e suas Dependências ?")))
        return;
    if (c.size() < 2)
    {
        Mensagem(QStringLiteral("Linha sem Conteúdo a ser Excluído"), TituloTitulos);
        return;
    }
    if (r == 1 && temCodigo(StringGrid, 2))
    {
        Mensagem(QStringLiteral("A primeira Linha sendo Título e a segunda c/ Conteúdo não podemos Excluir"),
                 TituloTitulos);
        return;
    }
    TFuncGerais::CopiaGrid(*StringGrid, *StringGridA);
    QList<QStringList> ficam;
    QStringList saem;
    for (const QStringList &l : linhas(StringGridA))
    {
        const QString k = l.value(0).trimmed();
        if (k.startsWith(c))
            saem << k;
        else
            ficam << l;
    }
    escreve(StringGrid, ficam);
    // the lines owned by what went, and the formula terms naming a title that went, go with them: left behind
    // they would belong to whatever line takes that code next
    QList<QStringList> detalhes;
    for (const QStringList &l : linhas(StringGridB))
    {
        const QString dono = l.value(0).trimmed();
        if (dono.isEmpty())
            continue;
        const bool foiDono = dono.startsWith(c);
        const bool operandoFoi = l.value(5) == u"F" && saem.contains(l.value(3).trimmed());
        if (!foiDono && !operandoFoi)
            detalhes << l;
    }
    escreve(StringGridB, detalhes);
    TFuncGerais::LimpaGrid(*StringGrid1, LinhasParamDre);
    pPublilcLinha = qMin(r, StringGrid->RowCount() - 1);
    FiltraGrade();
}

QString TfrmParamDRE::perguntaTexto(const QString &novo, const QString &tipo)
{
    TfrmDreInfTit d(novo, tipo,
                    tipo.mid(2).isEmpty()
                        ? (tipo.startsWith(u'T') ? QStringLiteral("Título") : QStringLiteral("Sub Tít."))
                        : tipo.mid(2),
                    this);
    ui::execModal(&d);
    return d.titulo();
}

void TfrmParamDRE::insereTitulo(bool titulo)
{
    const int r = StringGrid->Row();
    if (!titulo && r == 1 && codigo(StringGrid, 1).isEmpty())
    {
        Mensagem(QStringLiteral("A primeira Linha deverá ser um Título, obrigatoriamente"), TituloTitulos);
        return;
    }
    if (codigo(StringGrid, r).size() >= 2)
    {
        pTipoInsert = EntreLinhas(r, titulo);
        if (pTipoInsert == u"X")
            return;
        if (!pTipoInsert.isEmpty())
        {
            InsereEntreLinhas(r, titulo);
            return;
        }
    }
    anexa(r, titulo);
}

QString TfrmParamDRE::EntreLinhas(int r, bool titulo)
{
    if (r + 1 >= StringGrid->RowCount() || !temCodigo(StringGrid, r + 1))
        return {};
    const QString a = StringGrid->Cells(2, r).trimmed().left(1);
    const QString b = StringGrid->Cells(2, r + 1).trimmed().left(1);
    if (a == u"T" && b == u"T")
        return QStringLiteral("2T");
    if (a == u"S" && b == u"T")
        return QStringLiteral("ST");
    if (a == u"S" && b == u"S")
    {
        if (!titulo)
            return QStringLiteral("2S");
        Mensagem(QStringLiteral("Não podemos Inserir um Título entre 2 Sub títulos"), dre::TituloDre);
        return QStringLiteral("X");
    }
    if (!titulo)
        return QStringLiteral("TS");
    Mensagem(QStringLiteral("Não podemos Inserir um Título entre Título e Sub títulos"), dre::TituloDre);
    return QStringLiteral("X");
}

namespace
{
bool passaLimite(TFormBase *janela, int numero)
{
    if (numero <= MaiorNumero)
        return false;
    janela->Mensagem(QStringLiteral("Limite de 99 Títulos ou Sub Títulos atingido"), TituloTitulos);
    return true;
}
} // namespace

void TfrmParamDRE::anexa(int r, bool titulo)
{
    const QString atual = codigo(StringGrid, r);
    const bool primeira = r == 1 && atual.isEmpty();
    int numero = 1;
    if (primeira)
        pCodigo = QStringLiteral("01");
    else if (titulo)
        pCodigo = z2(numero = numeroTitulo(atual) + 1);
    else
        pCodigo = z2(numeroTitulo(atual)) + u'.' + z2(numero = numeroSub(atual) + 1);
    if (passaLimite(this, numero))
        return;
    const QString tipo = titulo ? QStringLiteral("T-Título") : QStringLiteral("S-Sub Tít.");
    const QString texto = perguntaTexto(pCodigo, tipo);
    if (texto.trimmed().size() < 3)
        return;
    const int destino = primeira ? 1 : r + 1;
    if (destino >= StringGrid->RowCount())
        StringGrid->setRowCount(destino + 1);
    StringGrid->setRows(destino, {pCodigo, texto, tipo});
    if (StringGrid->RowCount() > LinhasParamDre - 1 && destino >= StringGrid->RowCount() - 1)
        StringGrid->setRowCount(StringGrid->RowCount() + 1);
    StringGrid->setRow(destino);
    pPublilcLinha = destino;
    FiltraGrade();
}

void TfrmParamDRE::InsereEntreLinhas(int r, bool titulo)
{
    const QString atual = codigo(StringGrid, r);
    const QString letra = titulo ? QStringLiteral("T") : QStringLiteral("S");
    int numero;
    if (titulo)
        pCodigo = z2(numero = numeroTitulo(atual) + 1);
    else
        pCodigo = z2(numeroTitulo(atual)) + u'.' + z2(numero = numeroSub(atual) + 1);
    const QString corrente = pCodigo.left(2);
    // the codes after the new line, each moved on by one
    QHash<QString, QString> mapa;
    int maior = numero;
    for (int i = r + 1; i < StringGrid->RowCount(); ++i)
    {
        const QString velho = codigo(StringGrid, i);
        if (StringGrid->Cells(1, i).trimmed().size() < 3 || velho.size() < 2)
            continue;
        QString novo = velho;
        if (titulo)
        {
            maior = qMax(maior, numeroTitulo(velho) + 1);
            novo = z2(numeroTitulo(velho) + 1) + velho.mid(2);
        }
        else if (velho.startsWith(corrente) && velho.size() >= 4)
        {
            maior = qMax(maior, numeroSub(velho) + 1);
            novo = corrente + u'.' + z2(numeroSub(velho) + 1);
        }
        if (novo != velho)
            mapa.insert(velho, novo);
    }
    if (passaLimite(this, maior))
        return;
    const QString texto = perguntaTexto(pCodigo, letra);
    if (texto.trimmed().size() < 3)
        return;
    TFuncGerais::CopiaGrid(*StringGrid, *StringGridA);
    QList<QStringList> l = linhas(StringGridA);
    QList<QStringList> novas = l.mid(0, r);
    novas << QStringList{pCodigo, texto, letra};
    for (int i = r; i < l.size(); ++i)
    {
        QStringList x = l[i];
        const QString velho = x.value(0).trimmed();
        if (mapa.contains(velho))
            x[0] = mapa.value(velho);
        novas << x;
    }
    while (!novas.isEmpty() && novas.last().join(QString()).trimmed().isEmpty())
        novas.removeLast();
    escreve(StringGrid, novas);
    TrocaGrade(mapa);
    pPublilcLinha = r;
    StringGrid->setRow(r);
    FiltraGrade();
}

void TfrmParamDRE::TrocaGrade(const QHash<QString, QString> &mapa)
{
    // each line moves once, by the whole old-to-new map; a formula's operand follows its title too
    for (int i = 1; i < StringGridB->RowCount(); ++i)
    {
        const QString dono = codigo(StringGridB, i);
        if (mapa.contains(dono))
            StringGridB->setCells(0, i, mapa.value(dono));
        if (StringGridB->Cells(5, i) == u"F" && mapa.contains(StringGridB->Cells(3, i).trimmed()))
            StringGridB->setCells(3, i, mapa.value(StringGridB->Cells(3, i).trimmed()));
    }
}

int TfrmParamDRE::BuscaVago(::StringGrid &grade)
{
    for (int r = 1; r < grade.RowCount(); ++r)
        if (grade.Cells(0, r).trimmed().isEmpty())
            return r;
    grade.setRowCount(grade.RowCount() + 1);
    return grade.RowCount() - 1;
}

QString TfrmParamDRE::BuscaTipo(const QString &dono) const
{
    for (int r = 1; r < StringGridB->RowCount(); ++r)
        if (codigo(StringGridB, r) == dono)
            return StringGridB->Cells(5, r);
    return QStringLiteral("*");
}

bool TfrmParamDRE::BuscaRepetido(const QString &chave) const
{
    for (int r = 1; r < StringGridB->RowCount(); ++r)
    {
        QString k = codigo(StringGridB, r) + StringGridB->Cells(3, r).trimmed();
        if (StringGridB->Cells(5, r) == u"C")
            k += StringGridB->Cells(2, r);
        if (!codigo(StringGridB, r).isEmpty() && k == chave)
            return true;
    }
    return false;
}

void TfrmParamDRE::acrescentaDetalhe(const QStringList &linha)
{
    StringGrid1->setRows(BuscaVago(*StringGrid1), linha);
    StringGridB->setRows(BuscaVago(*StringGridB), linha);
}

void TfrmParamDRE::Rd_InsFilhoClick()
{
    const int item = Rd_InsFilho->ItemIndex();
    const int r = StringGrid->Row();
    if (item < 0 || item > 2)
    {
        Esconde();
        return;
    }
    static const QStringList textos = {QStringLiteral("C-Categorias Finan."), QStringLiteral("V-Variável do Sistema"),
                                       QStringLiteral("F-Fórmula")};
    const QString tipo = textos[item];
    const QString letra = tipo.left(1);
    const QString dono = codigo(StringGrid, r);
    const QString textoDono = StringGrid->Cells(1, r);
    if (letra == u"C" && StringGrid->Cells(2, r).trimmed().startsWith(u'T'))
    {
        Mensagem(QStringLiteral("Categorias Financeiras só podem ser Relacionadas em Sub Títulos"), dre::TituloDre);
        Esconde();
        return;
    }
    if (letra == u"F" && dono.size() > 2)
    {
        Mensagem(QStringLiteral("Somente Títulos poderão ser Utilizados em Fórmulas"), QStringLiteral("Fórmulas"));
        Esconde();
        return;
    }
    const QString existente = BuscaTipo(dono);
    if (letra == u"V" && existente != u"*")
    {
        Mensagem(QStringLiteral("Apenas uma Variável por Título/Sub Título"), dre::TituloDre);
        Esconde();
        return;
    }
    if (existente != u"*" && existente != letra)
    {
        const QString nome = existente == u"F"   ? QStringLiteral("Fórmula")
                             : existente == u"C" ? QStringLiteral("Categoria Financeira")
                                                 : QStringLiteral("Variável");
        Mensagem(QStringLiteral("Já temos ") + nome + QStringLiteral(" Cadastrado nesse Título/Sub Título "),
                 dre::TituloDre);
        Esconde();
        return;
    }
    QStringList formulas;
    if (letra == u"F")
        for (int i = 1; i < r; ++i)
            if (codigo(StringGrid, i).size() < 4 && !codigo(StringGrid, i).isEmpty())
                formulas << u'|' + codigo(StringGrid, i) + u'|' + StringGrid->Cells(1, i) + u'|';
    TfrmDreInfDet d({.codigo = dono,
                     .tipo = tipo,
                     .titulo = textoDono,
                     .tituloSub = StringGrid->Cells(2, r).trimmed().startsWith(u'T') ? QStringLiteral("Título")
                                                                                     : QStringLiteral("Sub Tít."),
                     .tela = letra,
                     .formulas = formulas},
                    this);
    d.FormShow();
    ui::execModal(&d);

    QStringList linha;
    QString chave;
    if (letra == u"V" && !d.pVariavel.isEmpty())
    {
        const QStringList v = d.pVariavel.split(u'|');
        linha = {dono, textoDono, QString(), v.value(1), v.value(2), letra};
        chave = dono + v.value(1);
    }
    else if (letra == u"C" && !d.pTipoDescRec.isEmpty() && !d.pDescDespRec.isEmpty())
    {
        linha = {dono, textoDono, d.pTipoDescRec, d.pCodDespRec, d.pDescDespRec, letra};
        chave = dono + d.pCodDespRec + d.pTipoDescRec;
    }
    else if (letra == u"F" && !d.pTituloFormula.isEmpty())
    {
        const QStringList f = d.pTituloFormula.split(u'|');
        linha = {dono, textoDono, d.pOperador, f.value(1), f.value(2), letra};
        chave = dono + f.value(1);
    }
    if (linha.isEmpty())
    {
        Esconde();
        return;
    }
    if (BuscaRepetido(chave))
    {
        Mensagem(QStringLiteral("Item já Cadastrado"), QStringLiteral("Grade"));
        Esconde();
        return;
    }
    acrescentaDetalhe(linha);
    Esconde();
}

void TfrmParamDRE::StringGrid1DblClick()
{
    const int r = StringGrid1->Row();
    if (!Confirma(QStringLiteral("Confirma Exclusão da Linha ?")))
        return;
    const QString dono = codigo(StringGrid1, r);
    const QString operando = StringGrid1->Cells(3, r).trimmed();
    const QString op = StringGrid1->Cells(2, r); // an expense and a revenue category may share a code
    TFuncGerais::GridDeleteLinha(r, *StringGrid1);
    if (StringGrid1->RowCount() < LinhasParamDre)
        StringGrid1->setRowCount(LinhasParamDre);
    if (dono.isEmpty())
        return;
    for (int i = 1; i < StringGridB->RowCount(); ++i)
        if (codigo(StringGridB, i) == dono && StringGridB->Cells(3, i).trimmed() == operando &&
            StringGridB->Cells(2, i) == op)
        {
            TFuncGerais::GridDeleteLinha(i, *StringGridB);
            break;
        }
}

void TfrmParamDRE::FormClose()
{
    liberaConsultaCompartilhada(dados());
}

void TfrmParamDRE::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}
