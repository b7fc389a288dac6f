#include "pricing/etiquetas/frm_UnicaNotaEtq.h"

#include "pricing/etiquetas/EtiquetasBase.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "registries/fornecedores/frm_ConsFornec.h"
#include "registries/fornecedores/dados/ChaveParceiro.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace etiquetas;

TfrmUnicaNotaEtq::TfrmUnicaNotaEtq(int loja, QWidget *parent, const janelas::MeiosJanela &m)
    : TFormBase(parent, m), m_loja(loja)
{
    setWindowTitle(QStringLiteral("Seleciona Nota p/ Impressão de Etiquetas Impressora Térmica"));
    const auto campo = [this](const char *nome, int largura, int maximo) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setFixedWidth(largura);
        if (maximo)
            setMaxLength(e, maximo);
        return e;
    };
    edt_CnpjFab = campo("edt_CnpjFab", 140, 14);
    edt_RazaoFab = campo("edt_RazaoFab", 320, 0);
    edt_RazaoFab->setReadOnly(true);
    edt_Nota = campo("edt_Nota", 100, 9);
    edt_Serie = campo("edt_Serie", 50, 3);
    setNumbersOnly(edt_Nota);
    setNumbersOnly(edt_Serie);
    btnConsulta = new QPushButton(QStringLiteral("Consulta"), this);
    btnSeleciona = new QPushButton(QStringLiteral("Seleciona Itens da NFe"), this);
    StringGrid = new ::StringGrid(this);
    StringGrid->setColCount(5);
    StringGrid->setRowCount(12);
    StringGrid->setFixedCols(2);
    janelas::montaTitulos(StringGrid, {{" Id", 50}, {" Produto", 280}, {" Venda", 50}, {" Categoria", 200}, {" Ean", 100}});
    StringGrid->verticalHeader()->setDefaultSectionSize(22);

    auto *g = new QGridLayout;
    g->addWidget(janelas::rotulo(QStringLiteral("Cnpj Fornecedor"), this), 0, 0);
    g->addWidget(janelas::rotulo(QStringLiteral("Razão Social"), this), 0, 2);
    g->addWidget(janelas::rotulo(QStringLiteral("Número Nota"), this), 0, 3);
    g->addWidget(janelas::rotulo(QStringLiteral("Série"), this), 0, 4);
    g->addWidget(edt_CnpjFab, 1, 0);
    g->addWidget(btnConsulta, 1, 1);
    g->addWidget(edt_RazaoFab, 1, 2);
    g->addWidget(edt_Nota, 1, 3);
    g->addWidget(edt_Serie, 1, 4);
    g->addWidget(btnSeleciona, 1, 5);
    g->setColumnStretch(6, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(g);
    layout->addWidget(StringGrid, 1);
    resize(820, 420);

    connect(btnConsulta, &QPushButton::clicked, this, &TfrmUnicaNotaEtq::btnConsultaClick);
    connect(btnSeleciona, &QPushButton::clicked, this, &TfrmUnicaNotaEtq::btnSelecionaClick);
    FormCreate();
    OnKeyPress(edt_CnpjFab, [this](QObject *, QChar &k) {
        if (k == u'\r')
        {
            k = QChar();
            edt_CnpjFabEnter();
        }
    });
    OnKeyDown(edt_CnpjFab, [this](QObject *, int &k, Qt::KeyboardModifiers) {
        if (k == Qt::Key_F2)
            btnConsultaClick();
    });
    OnExit(edt_Nota, &TFormBase::RotZer);
    OnExit(edt_Serie, &TFormBase::RotZer);
}

TfrmUnicaNotaEtq::~TfrmUnicaNotaEtq() = default;

bool TfrmUnicaNotaEtq::conecta()
{
    return conectaEtiquetas(*this, m_dados);
}

void TfrmUnicaNotaEtq::edt_CnpjFabEnter()
{
    const QString cnpj = TFuncGerais::ZeroEsquerda(So_Numeros(edt_CnpjFab->text()), 14);
    edt_CnpjFab->setText(cnpj);
    if (!conecta())
        return;
    std::optional<Fornecedor> f;
    if (!janelas::passoBanco(this, {.local = QStringLiteral("Etiquetas Fornecedor")},
                             [&] { f = m_dados->fornecedor(cnpj); }))
        return;
    if (!f)
    {
        Mensagem(QStringLiteral("Fornecedor não Cadastrado"), QStringLiteral("Acesso ao Banco Fornecedores"));
        Mensagem(QStringLiteral("Informe Corretamente o Fornecedor"), QStringLiteral("Cnpj Fornecedor"));
        return;
    }
    edt_RazaoFab->setText(f->razao);
}

void TfrmUnicaNotaEtq::btnConsultaClick()
{
    const auto f = consulta::abre<TfrmConsFornec>(this, meios());
    if (f && !f->cnpjCpf.isEmpty())
    {
        edt_CnpjFab->setText(f->cnpjCpf);
        edt_RazaoFab->setText(f->razaoSocial);
    }
    edt_CnpjFab->setFocus();
}

void TfrmUnicaNotaEtq::btnSelecionaClick()
{
    RotZer(edt_Nota);
    RotZer(edt_Serie);
    // the look-up gives a person's CPF in 11 digits; the note key keeps it padded to 14
    const QString chave = fornecedores::emissorNota(edt_CnpjFab->text()) + edt_Nota->text() + edt_Serie->text();
    if (!conecta())
        return;
    QList<Etiqueta> itens;
    if (!janelas::passoBanco(this,
                             {.local = QStringLiteral("Etiquetas Nota"),
                              .texto = QStringLiteral("Erro de Leitura 2 Nota Cheque a Internet/Firewall, por Favor"),
                              .titulo = QStringLiteral("Erro Lendo Tabela")},
                             [&] { itens = m_dados->itensNota(chave, m_loja); }))
        return;
    StringGrid->setRowCount(1);
    StringGrid->setRowCount(qMax(12, int(itens.size()) + 1));
    if (itens.isEmpty())
    {
        Mensagem(QStringLiteral("Nota Fiscal não Encontrada"), QStringLiteral("Acesso ao Banco NFe"));
        return;
    }
    for (int i = 0; i < itens.size(); ++i)
        StringGrid->setRows(i + 1, {itens[i].id, itens[i].descricao, itens[i].valor, itens[i].categoria, itens[i].ean});
}

void TfrmUnicaNotaEtq::closeEvent(QCloseEvent *event)
{
    m_dados.reset();
    TFormBase::closeEvent(event);
}

QList<QStringList> TfrmUnicaNotaEtq::itens() const
{
    QList<QStringList> lista;
    for (int r = 1; r < StringGrid->RowCount(); ++r)
        if (!StringGrid->Cells(0, r).trimmed().isEmpty())
            lista << QStringList{StringGrid->Cells(0, r), StringGrid->Cells(1, r), StringGrid->Cells(2, r),
                                 StringGrid->Cells(3, r), StringGrid->Cells(4, r)};
    return lista;
}
