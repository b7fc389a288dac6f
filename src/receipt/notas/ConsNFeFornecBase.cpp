#include "receipt/notas/ConsNFeFornecBase.h"

#include "core/ColorButton.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "platform/db/DbError.h"
#include "platform/ui/StringGrid.h"
#include "receipt/dados/CamposNota.h"
#include "receipt/notas/ItensDevolucao.h"
#include "receipt/notas/dados/NotasRecebidasSql.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace receipt::notas;

namespace
{
QString texto(const db::DbQuery &q, const char *campo)
{
    return q.FieldByName(QLatin1String(campo)).AsString();
}

QString dataCampo(const db::DbQuery &q, const char *campo)
{
    return TFuncGerais::RetornaStringData(texto(q, campo));
}
} // namespace

TConsNFeFornecBase::TConsNFeFornecBase(QWidget *parent) : TFormBase(parent)
{
    setupUi();
    connect(Grid_Item, &QAbstractItemView::doubleClicked, this, [this] { Grid_ItemDblClick(); });
    connect(Btc_Fechar, &QPushButton::clicked, this, &TConsNFeFornecBase::Btc_FecharClick);
}

void TConsNFeFornecBase::setupUi()
{
    setWindowTitle(QStringLiteral(" Consulta Últimas Notas Emitidas pelo Fornecedor"));
    resize(900, 440);
    const auto campo = [this](const char *nome, int maximo)
    {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setEnabled(false);
        setMaxLength(e, maximo);
        return e;
    };
    edt_Cnpj = campo("edt_Cnpj", 14);
    edt_Razao = campo("edt_Razao", 50);
    edt_ChaveNFe = campo("edt_ChaveNFe", 50);
    Grid_Item = new ::StringGrid(this);
    Grid_Item->setObjectName(QStringLiteral("Grid_Item"));
    Grid_Item->setColCount(8);
    Grid_Item->setRowCount(LinhasForm);
    TFuncGerais::DesenhaGrid(*Grid_Item);
    StringGrid1 = new ::StringGrid(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setVisible(false);
    img_Aguarde = new QLabel(QStringLiteral("⌛"), this);
    img_Aguarde->setObjectName(QStringLiteral("img_Aguarde"));
    lbl_Aguarde = new QLabel(QStringLiteral("Aguarde..."), this);
    lbl_Aguarde->setObjectName(QStringLiteral("lbl_Aguarde"));
    lblExcluiGrid =
        new QLabel(QStringLiteral("< Pressione Duplo CLick sobre a Linha da Nota que deseja Selecionar os Itens >"), this);
    lblExcluiGrid->setObjectName(QStringLiteral("lblExcluiGrid"));
    Btc_Fechar = new TColorButton(QStringLiteral("Fecha Tela"), this);
    Btc_Fechar->setObjectName(QStringLiteral("Btc_Fechar"));
    Btc_Fechar->setMinimumHeight(30);

    auto *cab = new QGridLayout;
    cab->addWidget(janelas::rotulo(QStringLiteral("Cnpj Fornecedor:"), this), 0, 0);
    cab->addWidget(janelas::rotulo(QStringLiteral("Razão Social:"), this), 0, 1);
    cab->addWidget(janelas::rotulo(QStringLiteral("Chave NFe:"), this), 0, 2);
    cab->addWidget(edt_Cnpj, 1, 0);
    cab->addWidget(edt_Razao, 1, 1);
    cab->addWidget(edt_ChaveNFe, 1, 2);
    cab->setColumnStretch(0, 2);
    cab->setColumnStretch(1, 4);
    cab->setColumnStretch(2, 4);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(lblExcluiGrid);
    rodape->addWidget(img_Aguarde);
    rodape->addWidget(lbl_Aguarde);
    rodape->addStretch();
    rodape->addWidget(Btc_Fechar);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(cab);
    raiz->addWidget(Grid_Item, 1);
    raiz->addLayout(rodape);
    DesAtivaAguarde();
}

void TConsNFeFornecBase::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (m_mostrada)
        return;
    m_mostrada = true;
    FormShow();
}

void TConsNFeFornecBase::FormShow()
{
    AtivaAguarde();
    BuscaSql(QStringLiteral("NFeFornec"));
    DesAtivaAguarde();
    montaLista();
}

void TConsNFeFornecBase::montaLista()
{
    Grid_Item->setColCount(8);
    Grid_Item->verticalHeader()->setDefaultSectionSize(22);
    const QList<int> w = larguras();
    janelas::montaTitulos(Grid_Item, {{"Loja", w[0]},
                                      {" Nº NF", w[1]},
                                      {" Série", w[2]},
                                      {" Emisssão", w[3]},
                                      {" Chave NFe", w[4]},
                                      {" Digitação", w[5]},
                                      {" Valor Total", w[6]},
                                      {" Recebimento", w[7]}});
}

QString TConsNFeFornecBase::BuscaSql(const QString &lOperacao)
{
    const QString Erro = QStringLiteral("ERR.");
    // Opened from the menu search there is no supplier or store: nothing to list.
    if (lOperacao != u"NFeFornec" || Public_Cnpj.isEmpty() || Public_Loja.isEmpty())
        return Erro;
    AtivaAguarde();
    db::DbQuery q;
    if (!abreConsulta(q, [this](db::DbQuery &c) { preparaNotasFornecedor(c, Public_Cnpj, Public_Loja); }))
    {
        Mensagem(QStringLiteral("Sem Conexão com Banco de Dados"), QStringLiteral("Conexão com Banco"));
        DesAtivaAguarde();
        return Erro;
    }
    if (q.IsEmpty())
    {
        DesAtivaAguarde();
        return Erro;
    }
    const int linhas = Grid_Item->RowCount();
    int n = 0;
    try
    {
        for (; !q.Eof(); q.Next())
        {
            ++n;
            if (n >= linhas)
                Grid_Item->setRowCount(n + 1);
            Grid_Item->setRows(n, {texto(q, "loja") + u' ' + texto(q, "fantasia"), texto(q, "nota"),
                                   texto(q, "serie"), dataCampo(q, "emissao"), texto(q, "chave_nfe"), dataCampo(q, "dtdg"),
                                   textoCampo(q.FieldByName(QStringLiteral("vltotal"))),
                                   dataCampo(q, "recebimento")});
        }
    }
    catch (const db::DbError &e)
    {
        erroLeitura(e, lOperacao, n);
        DesAtivaAguarde();
        return Erro;
    }
    DesAtivaAguarde();
    return QStringLiteral("OK");
}

void TConsNFeFornecBase::erroLeitura(const db::DbError &e, const QString &lOperacao, int linha)
{
    const QString titulo = QStringLiteral("Erro Lendo Tabela");
    Mensagem(e.message().trimmed() + QStringLiteral(" nLinhas ") + QString::number(linha), titulo);
    Mensagem(QStringLiteral("Erro de Leitura 2 ") + lOperacao + QStringLiteral(" Cheque a Internet/Firewall, por Favor"),
             titulo);
}

qint64 TConsNFeFornecBase::lojaDaLinha(int row) const
{
    if (row < 1 || row >= Grid_Item->RowCount())
        return 0;
    return TFuncGerais::So_NumerosT(Grid_Item->Cells(0, row)).toLongLong();
}

QString TConsNFeFornecBase::chaveNota(int row) const
{
    return receipt::digitos(edt_Cnpj->text()) + Grid_Item->Cells(1, row) + Grid_Item->Cells(2, row);
}

void TConsNFeFornecBase::AtivaAguarde()
{
    img_Aguarde->setVisible(true);
    lbl_Aguarde->setVisible(true);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TConsNFeFornecBase::DesAtivaAguarde()
{
    img_Aguarde->setVisible(false);
    lbl_Aguarde->setVisible(false);
}

void TConsNFeFornecBase::Btc_FecharClick()
{
    close();
}
