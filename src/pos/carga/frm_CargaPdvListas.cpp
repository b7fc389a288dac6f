/*
 * Lets the user pick a store and generates one kind of load for it, the kind being fixed by the
 * lista given at construction. The button's handler runs its checks in order, from the chosen
 * store through permission and confirmation to the tables, and each one returns before anything is
 * sent. Only then does a CargaLista do the work, and its outcome decides whether the window
 * closes.
 */
#include "pos/carga/frm_CargaPdvListas.h"

#include "pos/Comum.h"
#include "pos/carga/CargaPdv.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmCargaPdvLista::TfrmCargaPdvLista(carga::Lista lista, QWidget *parent, const janelas::Com<janelas::Cifra> &m)
    : TFormBase(parent, m), m_lista(lista), m_faces(m)
{
    // A temporary object serves only to supply the title; the one that sends is made anew at each
    // click.
    setWindowTitle(carga::CargaLista(lista, m_faces).legenda());
    resize(560, 200);
    cb_Lojas = new QComboBox(this);
    edt_Gravacao = new QLineEdit(this);
    edt_Gravacao->setReadOnly(true);
    ColorButton1 = new QPushButton(QStringLiteral("Gera Carga"), this);
    Btc3 = new QPushButton(QStringLiteral("Retorna"), this);
    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Selecione a Loja"), this), 0, 0);
    g->addWidget(cb_Lojas, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Local Leitura"), this), 1, 0);
    g->addWidget(edt_Gravacao, 1, 1);
    g->setColumnStretch(1, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(ColorButton1);
    botoes->addWidget(Btc3);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(g);
    raiz->addStretch();
    raiz->addLayout(botoes);
    connect(ColorButton1, &QPushButton::clicked, this, [this] { ColorButton1Click(); });
    connect(Btc3, &QPushButton::clicked, this, [this] { close(); });
    FormCreate();
}

void TfrmCargaPdvLista::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}

void TfrmCargaPdvLista::FormShow()
{
    pos::preencheLojas(cb_Lojas, meios().sessao);
}

void TfrmCargaPdvLista::FormClose()
{
    pos::fechaJanela(this, meios().banco);
}

void TfrmCargaPdvLista::ColorButton1Click()
{
    const QString codigo = pos::lojaEscolhida(cb_Lojas);
    if (codigo.isEmpty())
    {
        Mensagem(QStringLiteral("Selecione a Loja"), QStringLiteral("Loja"));
        cb_Lojas->setFocus();
        return;
    }
    // Permission is checked against the store chosen now, since the selection can change between
    // clicks.
    if (!meios().acessos.ChecaUsuLoja(codigo))
    {
        Mensagem(pos::semPermissao(codigo), QStringLiteral("Seleção de Loja"));
        return;
    }
    if (!Confirma(QStringLiteral("Confirma Geração de Carga ?")))
        return;
    carga::CargaLista c(m_lista, m_faces);
    // The load takes its time from the window's own clock function, so replacing that one changes
    // both.
    c.agora = agora;
    QString erro;
    const auto tabelas = carga::Embaralhador::doPrograma(&erro);
    // Without the tables the reason is shown and the load stops before envia; the dereference
    // below relies on this return.
    if (!tabelas)
    {
        Mensagem(erro, QStringLiteral("Loja"));
        return;
    }
    c.embaralhador = *tabelas;
    QString leitura;
    const bool ok = c.envia(codigo, cb_Lojas->currentIndex(), &leitura);
    // Set before the result is tested, so the field also shows what envia left in leitura when it
    // failed.
    edt_Gravacao->setText(leitura);
    // A failed load keeps the window open with the store still selected.
    if (ok)
        close();
}
