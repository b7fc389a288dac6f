#include "registries/enderecos/frm_ConsMun.h"

#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "platform/db/DbError.h"
#include "platform/ui/StringGrid.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

TfrmConsMun *frmConsMun = nullptr;

namespace
{
const QString SqlMunicipios = QStringLiteral("SELECT cod_municipio, nome_municipio, uf FROM municipios "
                                             "WHERE uf = :codcli ORDER BY nome_municipio, cod_municipio");

// A name as the search compares it: without accents, in capitals ("São Paulo" and "SAO PAULO" are one name).
QString chaveBusca(const QString &nome)
{
    return TFuncGerais::RemoveAcento(nome).toUpper();
}
} // namespace

TfrmConsMun::TfrmConsMun(QWidget *parent) : TFormBase(parent)
{
    setupUi();
    FormCreate();
    connect(StringGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this]
            {
                if (!m_preenchendo)
                    StringGridClick();
            });
    connect(StringGrid, &QAbstractItemView::doubleClicked, this, &QWidget::close);
    connect(edtMunicipio, &QLineEdit::textChanged, this, &TfrmConsMun::edtMunicipioChange);
    StringGrid->setOnDrawCell([this](QPainter &p, int col, int row, const QRect &rect)
                              { TFuncGerais::DesenhaGrid(*StringGrid, col, row, rect, p); });
    frmConsMun = this;
}

TfrmConsMun::~TfrmConsMun()
{
    if (frmConsMun == this)
        frmConsMun = nullptr;
}

void TfrmConsMun::setupUi()
{
    setObjectName(QStringLiteral("frmConsMun"));
    setWindowTitle(QStringLiteral("Consulta código do município"));
    resize(465, 376);
    StringGrid = new ::StringGrid(this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    edtUF = new QLineEdit(this);
    setMaxLength(edtUF, 2);
    edtUF->setEnabled(false);
    edtCodMun = new QLineEdit(this);
    setMaxLength(edtCodMun, 7);
    edtCodMun->setEnabled(false);
    edtMunicipio = new QLineEdit(this);
    setMaxLength(edtMunicipio, 30);
    edtCidadeSelect = new QLineEdit(this);
    setMaxLength(edtCidadeSelect, 30);
    edtCidadeSelect->setEnabled(false);
    auto *g = new QGridLayout;
    g->addWidget(janelas::rotulo(QStringLiteral("Estado"), this), 0, 0);
    g->addWidget(edtUF, 0, 1);
    g->addWidget(edtCodMun, 0, 2);
    g->addWidget(janelas::rotulo(QStringLiteral("Informe o Município"), this), 1, 0);
    g->addWidget(edtMunicipio, 1, 1, 1, 2);
    g->addWidget(edtCidadeSelect, 2, 1, 1, 2);
    g->setColumnStretch(2, 1);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(StringGrid, 1);
}

std::optional<consulta::Codigo> TfrmConsMun::escolhida() const
{
    return consulta::Codigo{edtCodMun->text(), edtCidadeSelect->text()};
}

void TfrmConsMun::FormShow()
{
    StringGrid->setColCount(3);
    StringGrid->setRowCount(2);
    janelas::montaTitulos(StringGrid, {{"Município", 250}, {"UF", 30}, {"Código Mun.", 136}});
    QList<QStringList> linhas;
    try
    {
        if (!DataModulo1 || !DataModulo1->Conecta())
            return;
        db::DbQuery q(&DataModulo1->FDConnection1);
        q.setSql(SqlMunicipios);
        q.ParamByName(QStringLiteral("codcli")).setAsString(edtUF->text());
        q.Open();
        for (; !q.Eof(); q.Next())
            linhas << QStringList{q.Fields(1).AsString(), q.Fields(2).AsString(), q.Fields(0).AsString()};
        // the database sorts "Águas" after "Z": the list follows the search's order, so the first match is the best
        std::stable_sort(linhas.begin(), linhas.end(),
                         [](const QStringList &a, const QStringList &b)
                         { return chaveBusca(a.at(0)) < chaveBusca(b.at(0)); });
    }
    catch (const db::DbError &)
    {
        // The look-up closes; the program goes on.
        Mensagem(QStringLiteral("Não foi Possível Conectar-se ao Banco de Dados"),
                 QStringLiteral("Erro de Conexão ao Banco"));
        Mensagem(QStringLiteral("Cheque a Internet, por Gentileza"), QStringLiteral("Erro de Conexão ao Banco"));
        DataModulo1->Desconecta();
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    m_preenchendo = true;
    StringGrid->setRowCount(qMax(2, int(linhas.size()) + 1));
    for (int i = 0; i < linhas.size(); ++i)
        StringGrid->setRows(i + 1, linhas[i]);
    m_preenchendo = false;
    DataModulo1->Desconecta();
}

void TfrmConsMun::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    FormShow();
}

void TfrmConsMun::StringGridClick()
{
    const int row = StringGrid->Row();
    if (row < 1)
        return;
    Public_Chave = row;
    edtCodMun->setText(StringGrid->Cells(2, row));
    edtCidadeSelect->setText(StringGrid->Cells(0, row));
}

void TfrmConsMun::edtMunicipioChange()
{
    const QString digitado = chaveBusca(edtMunicipio->text());
    if (digitado.isEmpty())
        return;
    for (int row = 1; row < StringGrid->RowCount(); ++row)
    {
        const QString nome = chaveBusca(StringGrid->Cells(0, row)).left(digitado.size());
        if (nome.isEmpty() || nome < digitado)
            continue;
        edtUF->setText(StringGrid->Cells(1, row));
        edtCodMun->setText(StringGrid->Cells(2, row));
        StringGrid->setRow(row);
        StringGridClick();
        return;
    }
}

void TfrmConsMun::closeEvent(QCloseEvent *event)
{
    if (DataModulo1)
    {
        DataModulo1->Qry1.Close();
        DataModulo1->Desconecta();
    }
    if (frmConsMun == this)
        frmConsMun = nullptr;
    TFormBase::closeEvent(event);
}
