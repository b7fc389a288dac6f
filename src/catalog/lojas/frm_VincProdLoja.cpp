#include "catalog/lojas/frm_VincProdLoja.h"

#include "catalog/lojas/dados/ProdLojasSql.h"
#include "core/janelas/Controles.h"
#include "core/Meios.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/FunctionAnswer.h"
#include "platform/sys/Relogio.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace
{
const QString CaptionVincProdLoja = QStringLiteral("Vincula Produtos a Loja");
const QString Titulo = QStringLiteral("Vincula produtos a loja");
const QString LinhaTracejada = QStringLiteral("---------------------------");
} // namespace

TfrmVincProdLoja::TfrmVincProdLoja(QWidget *parent, const janelas::MeiosJanela &m) : TFormBase(parent, m)
{
    setupUi();
    FormCreate();
    connect(cmbLojas, &QComboBox::currentIndexChanged, this,
            [this]
            {
                if (!m_preenchendo)
                    cmbLojasChange();
            });
    connect(btnVincula, &QPushButton::clicked, this, &TfrmVincProdLoja::btnVinculaClick);
}

TfrmVincProdLoja::~TfrmVincProdLoja() = default;

void TfrmVincProdLoja::setupUi()
{
    setObjectName(QStringLiteral("frmVincProdLoja"));
    setWindowTitle(CaptionVincProdLoja);
    cmbLojas = new QComboBox(this);
    cmbLojas->setObjectName(QStringLiteral("cmbLojas"));
    cmbLojas->setEditable(false);
    cmbLojas->setMinimumContentsLength(30);
    edtCNPJ = new QLineEdit(this);
    edtCNPJ->setObjectName(QStringLiteral("edtCNPJ"));
    edtCNPJ->setReadOnly(true);
    btnVincula = new QPushButton(QStringLiteral("Gera produtos para a loja"), this);
    btnVincula->setObjectName(QStringLiteral("btnVincula"));
    btnVincula->setAutoDefault(false);
    Label2 = new QLabel(QStringLiteral("Este processo gera registros de produtos na tabela de produtos \n"
                                       "da loja(ProdExt) em  referência a tabela de produtos(Produtos)."),
                        this);
    Label2->setObjectName(QStringLiteral("Label2"));
    lbl17 = new QLabel(LinhaTracejada + LinhaTracejada, this);
    lbl17->setObjectName(QStringLiteral("lbl17"));

    auto *g = new QGridLayout(this);
    g->addWidget(janelas::rotulo(QStringLiteral("Loja:"), this), 0, 0);
    g->addWidget(cmbLojas, 0, 1);
    g->addWidget(janelas::rotulo(QStringLiteral("CNPJ:"), this), 1, 0);
    g->addWidget(edtCNPJ, 1, 1);
    g->addWidget(lbl17, 2, 0, 1, 2);
    g->addWidget(Label2, 3, 0, 1, 2);
    g->addWidget(btnVincula, 4, 1, Qt::AlignRight);
    g->setColumnStretch(1, 1);
    g->setRowStretch(5, 1);
}

void TfrmVincProdLoja::FormShow()
{
    m_preenchendo = true;
    cmbLojas->clear();
    for (int i = 1; i < sessao().lojasRede.size(); ++i)
        cmbLojas->addItem(sessao().lojasRede[i]);
    m_preenchendo = false;
    Desabilita();
    if (!meios().acessos.AcessoPerfil(objectName(), CaptionVincProdLoja))
        QTimer::singleShot(0, this, &QWidget::close);
}

void TfrmVincProdLoja::Habilita()
{
    cmbLojas->setEnabled(true);
    btnVincula->setEnabled(true);
}

void TfrmVincProdLoja::Desabilita()
{
    cmbLojas->setEnabled(true);
    m_preenchendo = true;
    cmbLojas->setCurrentIndex(-1);
    m_preenchendo = false;
    btnVincula->setEnabled(false);
    lbl17->setText(LinhaTracejada);
}

void TfrmVincProdLoja::cmbLojasChange()
{
    if (cmbLojas->currentIndex() < 0)
        return;
    pLoja = cmbLojas->currentText().left(2);
    edtCNPJ->clear();
    if (!meios().acessos.ChecaUsuLoja(pLoja))
    {
        Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + pLoja,
                 QStringLiteral("Seleção de Loja"));
        Desabilita();
        pLoja.clear();
        if (cmbLojas->isVisible())
            cmbLojas->showPopup();
        return;
    }
    Habilita();
    std::optional<QString> cnpj;
    const bool ok =
        janelas::passoBanco(this, {.local = QStringLiteral("Erro Select frm_VincProdLoja, Vínculo de produtos a loja")},
                            [&]
                            {
                                if (janelas::conecta(this))
                                    cnpj = catalog::ProdLojasSql(meios().banco.conexao()).cnpjLoja(pLoja.toInt());
                            });
    if (!ok)
        return;
    if (cnpj)
        edtCNPJ->setText(cnpj->size() == 14 ? TFuncGerais::mascaraCNPJ(*cnpj) : TFuncGerais::mascaraCPF(*cnpj));
    liberaConsultaCompartilhada(meios().banco);
}

void TfrmVincProdLoja::btnVinculaClick()
{
    if (pLoja.isEmpty() || cmbLojas->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Selecione uma loja na lista acima."), Titulo);
        return;
    }
    if (!Confirma(QStringLiteral("Tem certeza que deseja gerar produtos para esta loja???")))
    {
        Mensagem(QStringLiteral("Operação cancelada."), Titulo);
        return;
    }
    bool conectou = false;
    bool temProdutos = false;
    QString retorno;
    const bool ok = janelas::passoBanco(
        this, {.local = QStringLiteral("Erro Insert frm_VincProdLoja - ins_produto_loja_001, Vincula produtos a loja")},
        [&]
        {
            conectou = janelas::conecta(this);
            if (!conectou)
                return;
            catalog::ProdLojasSql sql(meios().banco.conexao());
            temProdutos = sql.lojaTemProdutos(pLoja.toInt());
            if (temProdutos)
                return;
            QString cnpj = edtCNPJ->text();
            cnpj.remove(u'.').remove(u'/').remove(u'-');
            retorno = sql.geraProdutos(pLoja, TFuncGerais::Dat_Car(relogio::hoje()), sessao().nomeUsuario, cnpj);
        });
    if (!ok || !conectou)
        return;
    if (temProdutos)
        Mensagem(QStringLiteral("Já existem produtos gerados para esta loja."), Titulo);
    else if (const db::FunctionAnswer resposta = db::answerOf(retorno))
        Mensagem(QStringLiteral("Registros gravados com sucesso\n") + resposta.text,
                 QStringLiteral("Vínculo de produtos a loja"));
    else
        Mensagem(resposta.text, QStringLiteral("Vínculo de produtos a loja"));
    liberaConsultaCompartilhada(meios().banco);
}
