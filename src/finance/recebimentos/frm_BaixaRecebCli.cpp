#include "finance/recebimentos/frm_BaixaRecebCli.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "finance/bancos/Historicos.h"
#include "finance/pagamentos/SelecaoTitulos.h"
#include "finance/recebimentos/Recebimentos.h"
#include "finance/recebimentos/dados/RecebSql.h"
#include "finance/recebimentos/frm_SelecionaReceb.h"
#include "finance/titulos/frm_ConsPagDiv.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "registries/comum/Campos.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QToolButton>

namespace
{
// Money in the general format: no thousands separator, no trailing decimal zeros ("12,5", "50").
QString geral(Money v)
{
    QString t = v.toString(4);
    if (t.contains(u'.'))
    {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    return t.replace(u'.', u',');
}
} // namespace

TfrmBaixaRecebCli::TfrmBaixaRecebCli(QWidget *parent, const janelas::Meios &m)
    : finance::recebimentos::TfrmBaixaReceb(parent, m, QStringLiteral("frmBaixaRecebCli"),
                                            QStringLiteral("Baixa Títulos p/Cliente"),
                                            QStringLiteral("Erro Select, BaixaRecebCli"))
{
    m_notaEmBranco = true;
    edtCnpj = registros::campo(this, 14, true);
    edtCnpj->setFixedWidth(150);
    edtRazao = registros::campo(this, 0);
    edtRazao->setReadOnly(true);
    btnFornec = janelas::botao(QStringLiteral("btnFornec"), QStringLiteral("..."), {}, this);
    btnFornec->setFixedWidth(32);
    m_campos->addWidget(janelas::rotulo(QStringLiteral("Cnpj"), this), 0, 0);
    m_campos->addWidget(edtCnpj, 0, 1);
    m_campos->addWidget(btnFornec, 0, 2);
    m_campos->addWidget(edtRazao, 0, 3);
    m_campos->setColumnStretch(3, 1);
    FormCreate();
    OnExit(edtCnpj, &TFormBase::RotZer);
    OnKeyPress(edtCnpj,
               [this](QObject *s, QChar &k)
               {
                   if (k == QChar(13))
                       return edtCnpjEnter();
                   SoNumeros(s, k);
               });
    OnKeyDown(edtCnpj,
              [this](QObject *s, int &k, Qt::KeyboardModifiers m)
              {
                  if (k == Qt::Key_F2)
                  {
                      k = 0;
                      return btnFornec->click();
                  }
                  keydown(s, k, m);
              });
    connect(btnFornec, &QToolButton::clicked, this,
            [this] { finance::titulos::escolheFornecedor(this, m_faces, edtCnpj, edtRazao); });
    connect(btcConsulta, &QToolButton::clicked, this, &TfrmBaixaRecebCli::btcConsultaClick);
    connect(btcBaixa, &QToolButton::clicked, this, &TfrmBaixaRecebCli::btcBaixaClick);
    btcConsulta->setEnabled(false);
    btcBaixa->setEnabled(false);
}

TfrmBaixaRecebCli::~TfrmBaixaRecebCli() = default;

void TfrmBaixaRecebCli::FormShow()
{
    finance::recebimentos::TfrmBaixaReceb::FormShow();
    pLoja = QStringLiteral("01");
}

void TfrmBaixaRecebCli::edtCnpjEnter()
{
    edtCnpj->setText(finance::recebimentos::chaveCliente(edtCnpj, meios()));
    const auto r = m_faces.leituras.ChecaCnpjBanco(edtCnpj->text());
    if (!r)
    {
        Mensagem(QStringLiteral("Cnpj não Cadastrado"), QStringLiteral("Cnpj"));
        edtRazao->clear();
        return;
    }
    edtRazao->setText(r->razao);
    // the customer cannot be changed afterwards
    edtCnpj->setEnabled(false);
    btnFornec->setEnabled(false);
    btcConsulta->setEnabled(true);
    btcBaixa->setEnabled(true);
    btcConsulta->setFocus();
}

void TfrmBaixaRecebCli::btcConsultaClick()
{
    if (So_Numeros(edtCnpj->text()).toLongLong() == 0)
    {
        Mensagem(QStringLiteral("Defina o Cliente"), QStringLiteral("Baixa Títulos"));
        return;
    }
    selecionaTitulos<TfrmSelecionaRecCli>(edtCnpj->text(), edtRazao->text());
}

std::pair<QString, QString> TfrmBaixaRecebCli::numeroDoSaldo(const QDateTime &momento)
{
    const QString hora = momento.time().toString(QStringLiteral("HHmmss"));
    return {TFuncGerais::Dat_Car(momento.date()) + hora.left(3), hora.mid(3, 3)};
}

void TfrmBaixaRecebCli::btcBaixaClick()
{
    if (!Confirma(QStringLiteral("Podemos Baixar o Título ?")) || !Valida())
        return;
    if (pSaldo > Money() &&
        !Confirma(QStringLiteral("Gera um Título a Receber no Valor de R$ ") + geral(pSaldo) + QStringLiteral(" ?")))
        pSaldo = Money();
    const auto [nota, serie] = numeroDoSaldo(agora());
    const QString tripa = GeraTripa();
    const QStringList args = {edtBanco->text(),
                              edtAgencia->text(),
                              edtConta->text(),
                              edtDoc->text(),
                              TFuncGerais::StrToDataInv(edtDataPagto->text()),
                              pSaldo > Money() ? geral(pSaldo).replace(u',', u'.') : QStringLiteral("0"),
                              br::formatDate(agora().date()),
                              extrato::codigoLancto(cmbLanctos),
                              QString::number(sessao().idUsuario),
                              edtTotal->text(),
                              edtDevido->text(),
                              nota,
                              serie,
                              QStringLiteral("001"),
                              pLoja,
                              tripa};
    db::FunctionAnswer resposta;
    const bool rodou = janelas::passoBanco(
        this,
        {.local = m_forma.local,
         .texto = QStringLiteral("%1"),
         .titulo = QStringLiteral("Gravação Baixa Títulos"),
         .depois = [this] { Mensagem(QStringLiteral("Erro de Conexão c/Servidor"), janelas::TituloAcessoBanco); }},
        [&]
        {
            if (janelas::conecta(this))
                resposta = finance::recebimentos::RecebSql(meios().banco.conexao()).recebeCliente(args);
        });
    concluiBaixa(rodou, resposta);
}
