#include "finance/consultas/frm_RelBcoExtrato.h"

#include "core/Controles.h"
#include "core/Data_Module1R.h"
#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "finance/consultas/Consultas.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "registries/bancos/frm_ConsBanco.h"
#include "registries/comum/Campos.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TfrmRelBcoExtrato *frmRelBcoExtrato = nullptr;

namespace
{
constexpr int BlocoImpressao = 200000;
constexpr int BlocoPadrao = 2000;
const QString TituloExtrato = QStringLiteral("Extrato");
const QString LocalErro = QStringLiteral("Erro Select frmRelBcoExtrato, Bancos/Bco_Extrato");

const QString SelectSaldo = QStringLiteral(
    "SELECT tp, sum(valor) FROM bco_extrato WHERE banco = :banco AND agencia = :agencia AND conta = :conta "
    "AND datamov < :ini GROUP BY tp");
const QString SelectMovimentos =
    QStringLiteral("SELECT a.tp, a.datamov, a.obs, a.nota, a.valor, a.codlan, a.conc, a.idloja, a.id_extrato, "
                   "c.razaosocial, b.desc_lancto, ") +
    finance::consultas::colunaData(QStringLiteral("a.datamov"), QStringLiteral("dt_mov")) +
    QStringLiteral(" FROM bco_extrato a LEFT JOIN bco_lanctos b ON a.codlan = b.id_lancto "
                   "LEFT JOIN fornecclientes c ON c.id_cnpj = a.cnpj WHERE a.banco = :banco AND a.agencia = :agencia "
                   "AND a.conta = :conta AND a.datamov >= :ini AND a.datamov <= :fim ORDER BY a.datamov, a.id_extrato");
} // namespace

TfrmRelBcoExtrato::TfrmRelBcoExtrato(QWidget *parent) : TFormBase(parent)
{
    frmRelBcoExtrato = this;
    setupUi();
    FormCreate();
    for (QLineEdit *e : {edtBanco, edtAgencia, edtConta})
    {
        OnKeyPress(e, &TfrmRelBcoExtrato::edtBancoKeyPress);
        OnKeyDown(e,
                  [this](QObject *s, int &k, Qt::KeyboardModifiers m)
                  {
                      if (k == Qt::Key_F2)
                      {
                          k = 0;
                          return btnConsBancoClick();
                      }
                      keydown(s, k, m);
                  });
    }
    connect(btnConsBanco, &QToolButton::clicked, this, &TfrmRelBcoExtrato::btnConsBancoClick);
    connect(dtpFinal, &TSeletorData::dateChanged, this, [this] { ValData(); });
    connect(btnImprime, &QPushButton::clicked, this, &TfrmRelBcoExtrato::btnImprimeClick);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
}

TfrmRelBcoExtrato::~TfrmRelBcoExtrato()
{
    if (frmRelBcoExtrato == this)
        frmRelBcoExtrato = nullptr;
}

void TfrmRelBcoExtrato::setupUi()
{
    setObjectName(QStringLiteral("frmRelBcoExtrato"));
    setWindowTitle(QStringLiteral("Extrato Bancário"));
    edtBanco = registros::campo(this, 4, true);
    edtAgencia = registros::campo(this, 5, true);
    edtConta = registros::campo(this, 11, true);
    edtNomeBanco = registros::campo(this, 40);
    edtNomeAgencia = registros::campo(this, 40);
    edtNomeBanco->setReadOnly(true);
    edtNomeAgencia->setReadOnly(true);
    edtBanco->setFixedWidth(60);
    edtAgencia->setFixedWidth(70);
    edtConta->setFixedWidth(120);
    btnConsBanco = janelas::botao(QStringLiteral("btnConsBanco"), QStringLiteral("Consulta"), QString(), this);
    dtpInicio = novoSeletorData(this);
    dtpFinal = novoSeletorData(this);
    btnImprime = new QPushButton(QStringLiteral("Imprimir"), this);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);

    auto *g = new QGridLayout;
    g->addWidget(janelas::rotulo(QStringLiteral("Banco"), this), 0, 0);
    g->addWidget(edtBanco, 0, 1);
    g->addWidget(edtNomeBanco, 0, 2, 1, 2);
    g->addWidget(janelas::rotulo(QStringLiteral("Agência"), this), 1, 0);
    g->addWidget(edtAgencia, 1, 1);
    g->addWidget(edtNomeAgencia, 1, 2, 1, 2);
    g->addWidget(janelas::rotulo(QStringLiteral("Conta"), this), 2, 0);
    g->addWidget(edtConta, 2, 1);
    g->addWidget(btnConsBanco, 2, 2, Qt::AlignLeft);
    g->addWidget(janelas::rotulo(QStringLiteral("Data inicial:"), this), 3, 0);
    g->addWidget(dtpInicio, 3, 1, 1, 2, Qt::AlignLeft);
    g->addWidget(janelas::rotulo(QStringLiteral("Data final:"), this), 4, 0);
    g->addWidget(dtpFinal, 4, 1, 1, 2, Qt::AlignLeft);
    g->setColumnStretch(3, 1);
    auto *b = new QHBoxLayout;
    b->addWidget(janelas::rotulo(QStringLiteral("< F2 Consulta Banco, Agência ou Conta Corrente >"), this), 1);
    b->addWidget(btnImprime);
    b->addWidget(btnFechar);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addStretch(1);
    v->addLayout(b);
    resize(620, 260);
}

void TfrmRelBcoExtrato::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (!m_mostrada)
        FormShow();
}

void TfrmRelBcoExtrato::FormShow()
{
    m_mostrada = true;
    const QSignalBlocker calado(dtpFinal);
    dtpInicio->setDate(QDate::currentDate());
    dtpFinal->setDate(QDate::currentDate());
}

bool TfrmRelBcoExtrato::leNomes(QLineEdit *campo)
{
    bool achou = false;
    janelas::passoBanco(this, {.local = LocalErro},
                        [&]
                        {
                            if (!DataModulo1->Conecta())
                                return;
                            db::DbQuery q(&DataModulo1->FDConnection1);
                            QString sql =
                                QStringLiteral("SELECT desc_banco, desc_agencia FROM bancos WHERE cd_banco = :banco");
                            if (campo != edtBanco)
                                sql += QStringLiteral(" AND cod_agencia = :agencia");
                            if (campo == edtConta)
                                sql += QStringLiteral(" AND cod_conta = :conta");
                            q.setSql(sql + QStringLiteral(" ORDER BY id_banco LIMIT 1"));
                            q.ParamByName(QStringLiteral("banco")).setAsString(edtBanco->text());
                            if (campo != edtBanco)
                                q.ParamByName(QStringLiteral("agencia")).setAsString(edtAgencia->text());
                            if (campo == edtConta)
                                q.ParamByName(QStringLiteral("conta")).setAsString(edtConta->text());
                            q.Open();
                            if (q.Eof())
                                return;
                            achou = true;
                            if (campo != edtAgencia)
                                edtNomeBanco->setText(q.Fields(0).AsString());
                            if (campo != edtBanco)
                                edtNomeAgencia->setText(q.Fields(1).AsString());
                        });
    return achou;
}

void TfrmRelBcoExtrato::edtBancoKeyPress(QObject *Sender, QChar &Key)
{
    if (Key != QChar(13))
    {
        SoNumeros(Sender, Key);
        return;
    }
    auto *campo = qobject_cast<QLineEdit *>(Sender);
    if (!campo)
        return;
    const int tamanho = campo == edtBanco ? 4 : campo == edtAgencia ? 5 : 11;
    campo->setText(TFuncGerais::ZeroEsquerda(So_Numeros(campo->text()), tamanho).right(tamanho));
    if (leNomes(campo))
        return;
    if (campo == edtBanco)
        Mensagem(QStringLiteral("Banco não Cadastrado"), QStringLiteral("Banco"));
    else if (campo == edtAgencia)
        Mensagem(QStringLiteral("Banco/Agência não Cadastrados"), QStringLiteral("Banco e Agência"));
    else
        Mensagem(QStringLiteral("Banco/Agência/Conta não Cadastrados"), QStringLiteral("Banco, Agência, Conta"));
}

void TfrmRelBcoExtrato::btnConsBancoClick()
{
    QPointer<TfrmConsBanco> cons = new TfrmConsBanco(this);
    ui::execModal(cons);
    if (!cons)
        return;
    edtBanco->setText(cons->cBco);
    edtAgencia->setText(cons->cAge);
    edtConta->setText(cons->cCC);
    delete cons.data();
    edtBanco->setFocus();
}

bool TfrmRelBcoExtrato::ValData()
{
    if (dtpFinal->date() >= dtpInicio->date())
        return true;
    Mensagem(QStringLiteral("A data inicial não pode ser maior que a data final"), QStringLiteral("Valida Data"));
    const QSignalBlocker calado(dtpFinal);
    dtpFinal->setDate(QDate::currentDate());
    return false;
}

bool TfrmRelBcoExtrato::somaSaldo(const QString &ini)
{
    // both kinds start at zero on each print: a kind without movements stays zero
    pCredito = Money();
    pDebito = Money();
    return janelas::passoBanco(this, {.local = LocalErro},
                               [&]
                               {
                                   if (!DataModulo1->Conecta())
                                       throw db::DbError(QStringLiteral("08000"), janelas::ErroConexao);
                                   db::DbQuery &q = DataModulo1->Qry1;
                                   q.Close();
                                   q.setSql(SelectSaldo);
                                   q.ParamByName(QStringLiteral("banco")).setAsString(edtBanco->text());
                                   q.ParamByName(QStringLiteral("agencia")).setAsString(edtAgencia->text());
                                   q.ParamByName(QStringLiteral("conta")).setAsString(edtConta->text());
                                   q.ParamByName(QStringLiteral("ini")).setAsString(ini);
                                   q.Open();
                                   for (; !q.Eof(); q.Next())
                                   {
                                       if (q.Fields(0).AsString() == u"C")
                                           pCredito = q.Fields(1).AsCurrency();
                                       else if (q.Fields(0).AsString() == u"D")
                                           pDebito = q.Fields(1).AsCurrency();
                                   }
                                   q.Close();
                                   DataModulo1->Desconecta();
                               });
}

QString TfrmRelBcoExtrato::sqlMovimentos() const
{
    return SelectMovimentos;
}

void TfrmRelBcoExtrato::btnImprimeClick()
{
    if (!ValData())
        return;
    const QString cabecalho = edtBanco->text() + u' ' + edtNomeBanco->text() + u' ' + edtAgencia->text() + u' ' +
                              edtNomeAgencia->text() + u' ' + edtConta->text();
    const QString ini = TFuncGerais::Dat_Car(dtpInicio->date());
    const QString fim = TFuncGerais::Dat_Car(dtpFinal->date());
    if (edtBanco->text().trimmed().isEmpty() || edtAgencia->text().trimmed().isEmpty() ||
        edtConta->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Informe o Banco, Agência e Conta"), TituloExtrato);
        edtBanco->setFocus();
        return;
    }
    edtConta->setText(TFuncGerais::ZeroEsquerda(So_Numeros(edtConta->text()), 11).right(11));
    if (!leNomes(edtConta))
        Mensagem(QStringLiteral("Banco/Agência/Conta não Cadastrados"), QStringLiteral("Banco, Agência, Conta"));
    if (!Confirma(QStringLiteral("Deseja Imprimir ?")))
        return;
    DataModulo1->Qry1.setFetchBlock(BlocoImpressao);
    if (DataModule1R)
        DataModule1R->Qry1.setFetchBlock(BlocoImpressao);
    const auto volta = []
    {
        DataModulo1->Qry1.setFetchBlock(BlocoPadrao);
        if (DataModule1R)
            DataModule1R->Qry1.setFetchBlock(BlocoPadrao);
    };
    if (!somaSaldo(ini))
    {
        Mensagem(QStringLiteral("Problema no Cálculo do Saldo, tente novamente"), TituloExtrato);
        volta();
        return;
    }
    if (!DataModule1R || !DataModule1R->Conecta())
    {
        Mensagem(QStringLiteral("Sem Conexão c/Banco de Dados. Tente Novamente, por favor."), TituloExtrato);
        volta();
        return;
    }
    db::DbQuery &q = DataModule1R->Qry1;
    try
    {
        q.Close();
        q.setSql(SelectMovimentos);
        q.ParamByName(QStringLiteral("banco")).setAsString(edtBanco->text());
        q.ParamByName(QStringLiteral("agencia")).setAsString(edtAgencia->text());
        q.ParamByName(QStringLiteral("conta")).setAsString(edtConta->text());
        q.ParamByName(QStringLiteral("ini")).setAsString(ini);
        q.ParamByName(QStringLiteral("fim")).setAsString(fim);
        q.Open();
    }
    catch (const db::DbError &e)
    {
        Mensagem(QStringLiteral("Sem Conexão c/Banco de Dados no Relatório. Tente Novamente, por favor."),
                 TituloExtrato);
        DataModulo1->GravaErro(QStringLiteral("Erro DataModulo1R, Select frmRelBcoExtrato"), janelas::textoErro(e));
        DataModule1R->Desconecta();
        volta();
        return;
    }
    report::Report &rel = DataModule1R->frxReport11;
    if (!rel.loadFromFile(TDataModule1R::templatePath(QStringLiteral("Extrato.fr3"))))
        Mensagem(QStringLiteral("ATENÇÃO: Arquivo Relatório Não Encontrado. Avise ao Suporte"), TituloExtrato);
    else
    {
        const QString loja = finance::consultas::lojaAtual();
        rel.setVariable(QStringLiteral("Loja"), loja);
        rel.setVariable(QStringLiteral("Cliente"), loja);
        rel.setVariable(QStringLiteral("Versao"), QStringLiteral("V.") + Public_Versao);
        rel.setVariable(QStringLiteral("Fornec"), cabecalho);
        rel.setVariable(QStringLiteral("TotDesp"), QVariant::fromValue(pCredito - pDebito));
        if (rel.prepare())
            rel.showPreview(this);
        else
            Mensagem(rel.errorString(), TituloExtrato);
    }
    q.Close();
    DataModule1R->Desconecta();
    volta();
}

void TfrmRelBcoExtrato::FormClose()
{
    liberaConsultaCompartilhada();
}

void TfrmRelBcoExtrato::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}
