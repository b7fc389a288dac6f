#include "invoicing/gestao/eventos/frm_NFeInutilizacao.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "invoicing/gestao/dados/EventosSql.h"
#include "nfe/componente/DOVaNFeWebServices.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

namespace
{
const QString TituloInutiliza = QStringLiteral("Inutiliza Numeração");
const QString Formato = QStringLiteral("dd/MM/yyyy");
enum ColunaNFeInutilizacao
{
    ColNota = 0,
    ColStatus,
    ColProtocolo,
    ColData,
    ColMensagem,
    ColSerie
};
} // namespace

TfrmNFeInutilizacao::TfrmNFeInutilizacao(QWidget *parent, const janelas::Meios &m) : TEventoNFeBase(parent, m)
{
    setObjectName(QStringLiteral("frmNFeInutilizacao"));
    setWindowTitle(QStringLiteral(" Inutilização de Numeração NFe"));
    montaCampos(false, QStringLiteral("Assina e Envia"), false);
    lbl_MensagemNFe->setText(QStringLiteral("Inutilização de Numeração de NFe"));
    auto *datas = new QHBoxLayout;
    edt_Inicial = new QLineEdit(this);
    edt_Inicial->setObjectName(QStringLiteral("edt_Inicial"));
    edt_Final = new QLineEdit(this);
    edt_Final->setObjectName(QStringLiteral("edt_Final"));
    ColorButton1 = new QPushButton(QStringLiteral("Seleciona Notas"), this);
    ColorButton1->setObjectName(QStringLiteral("ColorButton1"));
    datas->addWidget(janelas::rotulo(QStringLiteral("Data Inicial"), this));
    datas->addWidget(edt_Inicial);
    datas->addWidget(janelas::rotulo(QStringLiteral("Data Final"), this));
    datas->addWidget(edt_Final);
    datas->addWidget(ColorButton1);
    datas->addStretch(1);
    meio->addLayout(datas);
    StringGrid1 = new StringGrid(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setColCount(6);
    StringGrid1->setFixedCols(1);
    StringGrid1->verticalHeader()->setDefaultSectionSize(22);
    meio->addWidget(StringGrid1, 1);
    montaGrade(8);
    for (QLineEdit *e : {edt_Inicial, edt_Final})
    {
        TFormBase::setMaxLength(e, 10);
        OnKeyPress(e, &TfrmNFeInutilizacao::edt_InicialKeyPress);
    }
    connect(ColorButton1, &QPushButton::clicked, this, &TfrmNFeInutilizacao::ColorButton1Click);
    connect(Btc1, &QPushButton::clicked, this, &TfrmNFeInutilizacao::Btc1Click);
    Btc1->setEnabled(false);
    resize(960, 560);
}

TfrmNFeInutilizacao::~TfrmNFeInutilizacao() = default;

void TfrmNFeInutilizacao::montaGrade(int linhas)
{
    TFuncGerais::LimpaGrid(*StringGrid1, qMax(8, linhas) + 1);
    janelas::montaTitulos(StringGrid1, {{" Nº Nota", 80}, {" Status", 60}, {" Protocolo", 110}, {" Data", 95},
                                        {" Mensagem", 410}, {" Série", 80}});
}

void TfrmNFeInutilizacao::FormShow()
{
    TEventoNFeBase::FormShow();
    montaGrade(8);
    if (cb_Loja->count() == 1)
    {
        cb_Loja->setCurrentIndex(0);
        edt_Inicial->setFocus();
    }
    else
        cb_Loja->setFocus();
}

void TfrmNFeInutilizacao::edt_InicialKeyPress(QObject *Sender, QChar &Key)
{
    if (Key != QChar(13))
        return;
    auto *e = qobject_cast<QLineEdit *>(Sender);
    if (!e)
        return;
    const QString t = e->text().trimmed();
    const auto invalida = [this, e]
    {
        Mensagem(QStringLiteral("Data Inválida"), QStringLiteral("Entrada de Dados"));
        e->clear();
    };
    if (!t.isEmpty() && t.size() <= 5)
    {
        invalida();
        return;
    }
    QString d = TFuncGerais::So_NumerosT(t);
    if (d.size() == 6)
        d.insert(4, QStringLiteral("20"));
    const QDate data = QDate::fromString(d.mid(0, 2) + u'/' + d.mid(2, 2) + u'/' + d.mid(4, 4), Formato);
    if (!data.isValid())
    {
        invalida();
        return;
    }
    e->setText(data.toString(Formato));
}

void TfrmNFeInutilizacao::ColorButton1Click()
{
    if (pLoja.isEmpty())
    {
        Mensagem(QStringLiteral("Selecione uma Loja, por Gentilza"), QStringLiteral("Seleção de Loja"));
        return;
    }
    const QDate ini = QDate::fromString(edt_Inicial->text().trimmed(), Formato);
    const QDate fim = QDate::fromString(edt_Final->text().trimmed(), Formato);
    // A period that is not two dates cannot select anything.
    if (!ini.isValid() || !fim.isValid())
    {
        Mensagem(QStringLiteral("Data Inválida"), QStringLiteral("Seleção de Data"));
        edt_Inicial->setFocus();
        return;
    }
    const QString inicio = TFuncGerais::Dat_Car(ini);
    const QString final = TFuncGerais::Dat_Car(fim);
    if (inicio > final)
    {
        Mensagem(QStringLiteral("Informe a Data Corretamente"), QStringLiteral("Seleção de Data"));
        edt_Inicial->setFocus();
        return;
    }
    aguarde(true);
    QList<gestao::NotaInutilizavel> notas;
    const auto falha = [this](const db::DbError &) -> janelas::Falha
    {
        aguarde(false);
        return {.local = QStringLiteral("Consulta NEXT, NFeInutilização"),
                .texto = QStringLiteral("Erro de Leitura Inutilização. Cheque a Internet/Firewall, por Favor"),
                .titulo = QStringLiteral("Erro Lendo Tabela"),
                .desconecta = false};
    };
    if (!janelas::passoBancoPorErro(
            this, falha,
            [&]
            {
                janelas::conecta(this);
                notas = gestao::EventosSql(meios().banco.conexao()).inutilizaveis(pLoja.toInt(), inicio, final);
            }))
        return;
    if (notas.isEmpty())
    {
        aguarde(false);
        Mensagem(QStringLiteral("Não Achei Notas no Pedíodo na Loja"), QStringLiteral("Seleciona NFe"));
        return;
    }
    montaGrade(int(notas.size()));
    int linhas = 0;
    for (const gestao::NotaInutilizavel &n : std::as_const(notas))
    {
        ++linhas;
        const QString data = n.data.trimmed();
        const QDate dia = QDate::fromString(QStringLiteral("20") + data, QStringLiteral("yyyyMMdd"));
        StringGrid1->setRows(linhas, {n.numero, n.status, n.protocolo,
                                      data.size() <= 5 ? QString() : dia.toString(Formato), n.mensagem, n.idNfe});
        pCnpjLoja = n.cnpjLoja.trimmed();
    }
    aguarde(false);
    Btc1->setEnabled(true);
    for (QWidget *w : {static_cast<QWidget *>(cb_Loja), static_cast<QWidget *>(edt_Inicial),
                       static_cast<QWidget *>(edt_Final), static_cast<QWidget *>(ColorButton1)})
        w->setEnabled(false);
    Btc1->setFocus();
}

void TfrmNFeInutilizacao::AnulaNumeracao(int numero, int serie, const QString &cnpj, int ano)
{
    pStatusInu.clear();
    pMotivoInu.clear();
    pReciboInu.clear();
    pProtocoloInu.clear();
    Public_RetornoCarta = 0;
    // the reason is shown as the authority's; the failure is kept for support
    const auto falha = [this](const QString &erro)
    {
        pMotivoInu = Digesto(erro);
        return janelas::soRegistro(QStringLiteral("Inutilização NFe, NFeInutilizacao"));
    };
    janelas::passoFalivel(this, falha,
                          [&]
                          {
                              TWebServices &ws = DOVaNFe1.WebServices();
                              ws.Inutiliza(cnpj, QStringLiteral("Rejeitada pelo Fisco"), ano, 55, serie, numero,
                                           numero);
                              const TNFeInutilizacao &inu = ws.Inutilizacao();
                              pStatusInu = QString::number(inu.cStat);
                              pMotivoInu = inu.xMotivo;
                              pReciboInu = inu.dhRecbto.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
                              pProtocoloInu = inu.Protocolo;
                              Public_RetornoCarta = 1;
                          });
}

void TfrmNFeInutilizacao::Btc1Click()
{
    aguarde(true);
    if (!Prepara(false, false))
        return;
    if (!DanfeDoEvento(true))
    {
        aguarde(false);
        return;
    }
    Public_RetornoCarta = 0;
    for (int r = 1; r < StringGrid1->RowCount(); ++r)
    {
        const QString chave = StringGrid1->Cells(ColSerie, r);
        if (chave.size() < 10)
            continue;
        const QString data = StringGrid1->Cells(ColData, r);
        const int ano = data.size() < 6 ? relogio::hoje().year() : (QStringLiteral("20") + data.right(2)).toInt();
        AnulaNumeracao(StringGrid1->Cells(ColNota, r).toInt(), chave.mid(2, 3).toInt(), pCnpjLoja, ano);
        const QString mensagem = pMotivoInu + u' ' + pReciboInu;
        const QString hoje = TFuncGerais::Dat_Car(relogio::hoje());
        gestao::RespostaInutilizacao resposta{.idNfe = chave, .status = pStatusInu, .mensagem = mensagem};
        if (Public_RetornoCarta == 1)
        {
            pProtocoloInu = pProtocoloInu.left(15);
            resposta.protocolo = pProtocoloInu;
            resposta.data = hoje;
            resposta.hora = relogio::hora().toString(QStringLiteral("HH:mm:ss"));
        }
        if (!janelas::passoBanco(this,
                                 {.local = QStringLiteral("Erro Insert NFe_Inutilização, INSERT"),
                                  .texto = QStringLiteral("Erro de Gravação %1"),
                                  .titulo = QStringLiteral("Erro de INSERT no Banco de Dados"),
                                  .depois = [this] { aguarde(false); }},
                                 [&] { gestao::EventosSql(meios().banco.conexao()).gravaInutilizacao(resposta); }))
            return;
        StringGrid1->setCells(ColStatus, r, pStatusInu);
        StringGrid1->setCells(ColProtocolo, r, Public_RetornoCarta == 1 ? pProtocoloInu : StringGrid1->Cells(ColProtocolo, r));
        StringGrid1->setCells(ColData, r, hoje);
        StringGrid1->setCells(ColMensagem, r, mensagem);
    }
    ApagarSoap();
    if (Public_RetornoCarta == 1)
        Mensagem(QStringLiteral("Veja na Grade as Notas Inutilizadas, por gentileza"), TituloInutiliza);
    ExibeStatus(QStringLiteral("*"));
    Mensagem(QStringLiteral("Pressione ENTER p/Encerrar"), TituloInutiliza);
    aguarde(false);
    Btc1->setEnabled(false);
}
