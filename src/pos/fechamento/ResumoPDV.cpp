/*
 * Sets four records of one terminal's day side by side, each with a sales value and a coupon
 * count, so that differences between them can be seen. Color_AcessoClick does it all: it checks
 * store and access, reads the store's paths, validates date and terminal, then has confere read
 * the day folder and copies its counters to the boxes. The event log, coupon file and cash events
 * come from ConfereArquivos, the NFC-e figures from Le_XMLs.
 */
#include "pos/fechamento/ResumoPDV.h"

#include "core/VarGlobais.h"
#include "platform/sys/BrFormat.h"
#include "pos/Comum.h"
#include "pos/fechamento/dados/FechamentoSql.h"
#include "pos/fontes/FontesPdv.h"
#include "pos/recepcao/ArquivoCupons.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace
{
const QString Aguarde = QStringLiteral("Aguarde, por Favor...Lendo Cupons");

QString valorResumo(Money v)
{
    // The trailing blank keeps the figure off the edge of its right-aligned box.
    return br::formatFloat(QStringLiteral("###,###,###,##0.00"), v) + u' ';
}

QString qtdTexto(int n)
{
    return br::formatFloat(QStringLiteral("##,###,###,###0"), Money(n)) + u' ';
}
} // namespace

TResumo_PDV::TResumo_PDV(QWidget *parent, const janelas::Com<janelas::Leituras> &m) : TFormBase(parent, m), m_faces(m)
{
    setObjectName(QStringLiteral("Resumo_PDV"));
    setWindowTitle(QStringLiteral(" Resumo Operações por PDV"));
    // Set while the window is still hidden, because Qt hides a visible window when its flags
    // change.
    setWindowFlag(Qt::WindowStaysOnTopHint);

    cb_Lojas = new QComboBox(this);
    cb_Lojas->setMinimumWidth(280);
    edtData = new QLineEdit(this);
    setMaxLength(edtData, 6);
    edtPDV = new QLineEdit(this);
    setMaxLength(edtPDV, 3);
    setNumbersOnly(edtPDV);
    edt_Gravacao = new QLineEdit(this);
    edt_Gravacao->setReadOnly(true);
    // Makes one result box: read-only, right-aligned and owned by the form.
    const auto saida = [this]
    {
        auto *e = new QLineEdit(this);
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    edtVendasLog = saida(), edtQtCupLog = saida();
    edtVendasCupons = saida(), edtQtCupCupons = saida();
    edtVendasFlash = saida(), edtQtCupFlash = saida();
    edtVlLiqNFCe = saida(), edtQtCupNFCe = saida();
    lblAguarde1 = new QLabel(Aguarde, this);
    lblAguarde2 = new QLabel(Aguarde, this);
    Color_Acesso = new QPushButton(QStringLiteral("Consulta"), this);
    ColorButton1 = new QPushButton(QStringLiteral("Fechar"), this);

    auto *campos = new QGridLayout;
    campos->addWidget(new QLabel(QStringLiteral("Selecione a Loja"), this), 0, 0);
    campos->addWidget(cb_Lojas, 0, 1, 1, 3);
    campos->addWidget(new QLabel(QStringLiteral("Data (Informe Somente Números: ddmmaa)"), this), 1, 0);
    campos->addWidget(edtData, 1, 1);
    campos->addWidget(new QLabel(QStringLiteral("PDV"), this), 1, 2);
    campos->addWidget(edtPDV, 1, 3);
    campos->addWidget(new QLabel(QStringLiteral("Local Gravação"), this), 2, 0);
    campos->addWidget(edt_Gravacao, 2, 1, 1, 3);
    campos->setColumnStretch(1, 1);

    auto *tabela = new QGridLayout;
    tabela->addWidget(new QLabel(QStringLiteral("Venda Líquida"), this), 0, 1, Qt::AlignHCenter);
    tabela->addWidget(new QLabel(QStringLiteral("Quantidade Cupons"), this), 0, 2, Qt::AlignHCenter);
    // One entry per table row, pairing value and count. The pointers are copied here, so the boxes
    // must already have been created.
    const std::pair<const char *, std::pair<QLineEdit *, QLineEdit *>> linhas[] = {
        {"Log", {edtVendasLog, edtQtCupLog}},
        {"Cupons", {edtVendasCupons, edtQtCupCupons}},
        {"Flash", {edtVendasFlash, edtQtCupFlash}},
        {"NFCe", {edtVlLiqNFCe, edtQtCupNFCe}}};
    int r = 1;
    for (const auto &[nome, edits] : linhas)
    {
        tabela->addWidget(new QLabel(QString::fromUtf8(nome), this), r, 0);
        tabela->addWidget(edits.first, r, 1);
        tabela->addWidget(edits.second, r, 2);
        ++r;
    }
    tabela->setColumnStretch(1, 1);
    tabela->setColumnStretch(2, 1);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(lblAguarde1);
    botoes->addStretch();
    botoes->addWidget(Color_Acesso);
    botoes->addWidget(ColorButton1);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(campos);
    raiz->addLayout(tabela);
    raiz->addWidget(lblAguarde2);
    raiz->addStretch();
    raiz->addLayout(botoes);
    resize(620, 340);
    aguarde(false);

    // Runs once all widgets exist, and before the exit handlers are attached.
    FormCreate();
    OnExit(edtData, &TFormBase::Datas);
    OnExit(edtPDV, &TFormBase::RotZer);
    edtPDV->clear();
    edtData->clear();
    connect(Color_Acesso, &QPushButton::clicked, this, [this] { Color_AcessoClick(); });
    connect(ColorButton1, &QPushButton::clicked, this, [this] { close(); });
}

TResumo_PDV::~TResumo_PDV() = default;

void TResumo_PDV::closeEvent(QCloseEvent *event)
{
    pos::fechaJanela(this, meios().banco);
    TFormBase::closeEvent(event);
}

void TResumo_PDV::FormShow()
{
    pos::preencheLojas(cb_Lojas, meios().sessao);
    // Preselects the first store, so a click works without choosing one; an empty list is left
    // with no selection.
    if (cb_Lojas->count() > 0)
        cb_Lojas->setCurrentIndex(0);
    cb_Lojas->setFocus();
}

void TResumo_PDV::aguarde(bool on)
{
    lblAguarde1->setVisible(on);
    lblAguarde2->setVisible(on);
}

void TResumo_PDV::Color_AcessoClick()
{
    // Taken from the list at each click, so a store changed since the last query is picked up.
    pLoja = pos::lojaEscolhida(cb_Lojas);
    if (pLoja.isEmpty())
    {
        Mensagem(QStringLiteral("Selecione a Loja"), QStringLiteral("Loja"));
        cb_Lojas->setFocus();
        return;
    }
    if (!meios().acessos.ChecaUsuLoja(pLoja))
    {
        Mensagem(pos::semPermissao(pLoja), QStringLiteral("Seleção de Loja"));
        return;
    }
    fechamento::sql::LojaPdv loja;
    // On failure the click ends before the store fields are changed, so the paths shown are still
    // those of the last successful read.
    if (!janelas::passoBanco(
            this, pos::semAcesso(QStringLiteral("Não foi Possível Acessar o Banco de Dados"), QStringLiteral("Loja")),
            [&] { loja = fechamento::sql::lojaDoPdv(m_faces.leituras, pLoja.toInt()); }))
        return;
    pCnpj_Loja = loja.cnpj;
    pLeitura = loja.leitura;
    pGravacao = loja.gravacao;
    // The folder and ConfereArquivos below take the path from here, so it must be set before them.
    ClObjetoIniGravacao = pGravacao;
    edt_Gravacao->setText(pGravacao);

    aguarde(true);
    // Hides the waiting labels on every way out from here, including the early returns for a
    // missing date, terminal or folder.
    const auto fim = qScopeGuard([this] { aguarde(false); });
    if (edtData->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Informe a Data, por Gentileza"), QStringLiteral(" Data, Informação necessária"));
        edtData->setFocus();
        return;
    }
    if (edtPDV->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Informe Nº do PDV, por Gentileza"), QStringLiteral(" PDV, Informação necessária"));
        edtPDV->setFocus();
        return;
    }
    const QString data = fontes::dataInvertida(edtData->text());
    const QString pdv = fontes::pdvDe(edtPDV->text());
    const QString pasta = recepcao::pastaDoDia(ClObjetoIniGravacao, data);
    // Le_XMLs takes a missing folder as a normal, empty result, so it is caught here; otherwise
    // the user would see only zeros instead of a message. An empty date is refused before the
    // folder is looked up.
    if (data.isEmpty() || !QDir(pasta).exists())
    {
        Mensagem(QStringLiteral("Não Encontrei Movimento na Data"), QStringLiteral("Movimentação da Data"));
        edtData->setFocus();
        return;
    }
    // Paints at once, because the reads below run in this same thread and hold back normal
    // repainting until they end.
    repaint();

    // Resets its own counters first, so repeated clicks do not add up. A file that is missing or
    // unreadable shows as zeros, the same as a day without sales.
    confere.ConfereArquivos(ClObjetoIniGravacao, data, pdv);
    edtVendasCupons->setText(valorResumo(confere.pCp_Cp_tot));
    // Counts cancelled headers too, while the value beside it sums only the active ones, so the
    // two need not describe the same coupons.
    edtQtCupCupons->setText(qtdTexto(confere.pCp_Cp_Qt));
    edtVendasFlash->setText(valorResumo(confere.pFl_Cp_Tot));
    edtQtCupFlash->setText(qtdTexto(confere.pFl_Cp_Qt));
    edtVendasLog->setText(valorResumo(confere.pLg_Cp_Tot));
    edtQtCupLog->setText(qtdTexto(confere.pLg_Cp_Qt));

    // More than a read: superseded NFC-e files of this terminal are deleted from the folder before
    // counting. The folder and the three-digit terminal passed here decide which files can be
    // touched.
    confere.Le_XMLs(pasta, pdv);
    // Valid only after Le_XMLs has filled both sums. The value is net of cancellations but the
    // count is not: ten notes of 20.00 with one cancelled show 180.00 beside 10.
    edtVlLiqNFCe->setText(valorResumo(confere.liquidoNfce()));
    edtQtCupNFCe->setText(qtdTexto(confere.pXML_Cp_Qt));
    ColorButton1->setFocus();
}
