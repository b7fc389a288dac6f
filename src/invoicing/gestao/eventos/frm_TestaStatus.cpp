#include "invoicing/gestao/eventos/frm_TestaStatus.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "invoicing/gestao/dados/EventosSql.h"
#include "nfe/componente/DOVaNFeWebServices.h"
#include "platform/sys/ProgramDir.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"

#include <QDate>
#include <QFile>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <stdexcept>

namespace
{
const QString TituloSelecao = QStringLiteral("Seleção de Certificado Digital");

// The reply one element a line, indented by depth, its declaration left out; an element holding only text stays
// on one line. The text itself is not rewritten.
QString indentaXml(const QString &xml)
{
    static const QRegularExpression token(QStringLiteral("<[^>]*>|[^<]+"));
    QStringList t;
    for (auto it = token.globalMatch(xml); it.hasNext();)
    {
        const QString s = it.next().captured().trimmed();
        if (!s.isEmpty() && !s.startsWith(QStringLiteral("<?")))
            t << s;
    }
    QString out;
    int nivel = 0;
    for (int i = 0; i < t.size(); ++i)
    {
        const QString &s = t.at(i);
        const bool fecha = s.startsWith(QStringLiteral("</"));
        const bool abre = s.startsWith(u'<') && !fecha && !s.startsWith(QStringLiteral("<!")) && !s.endsWith(QStringLiteral("/>"));
        if (fecha)
            nivel = qMax(0, nivel - 1);
        const QString margem(nivel * 2, u' ');
        if (abre && i + 2 < t.size() && !t.at(i + 1).startsWith(u'<') && t.at(i + 2).startsWith(QStringLiteral("</")))
        {
            out += margem + s + t.at(i + 1) + t.at(i + 2) + u'\n';
            i += 2;
            continue;
        }
        out += margem + s + u'\n';
        if (abre)
            ++nivel;
    }
    return out;
}
} // namespace

TfrmTestaStatus::TfrmTestaStatus(QWidget *parent, const janelas::Meios &m) : TEventoNFeBase(parent, m)
{
    setObjectName(QStringLiteral("frmTestaStatus"));
    setWindowTitle(QStringLiteral("Verifica Status da SEFAZ"));
    montaCampos(false, QStringLiteral("Consulta Status"), false);
    cb_Loja->hide();
    for (int i = 0; i < layout()->count(); ++i)
        if (auto *g = qobject_cast<QGridLayout *>(layout()->itemAt(i)->layout()))
            if (QLayoutItem *rot = g->itemAtPosition(0, 0); rot && rot->widget() && g->indexOf(cb_Loja) >= 0)
                rot->widget()->hide();
    lbl_MensagemNFe->setText(QStringLiteral("< Consulta Status >"));
    meio->addWidget(new QLabel(QStringLiteral("Clique sobre a Loja Desejada e Depois em Consulta Status"), this));
    StringGrid1 = new StringGrid(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setColCount(6);
    StringGrid1->verticalHeader()->setDefaultSectionSize(22);
    meio->addWidget(StringGrid1, 1);
    auto *g = new QGridLayout;
    const auto campo = [this](QLineEdit *&e, const char *nome)
    {
        e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setReadOnly(true);
    };
    campo(edt_Fantasia, "edt_Fantasia");
    campo(edt_Validade, "edt_Validade");
    campo(edt_NumSerie, "edt_NumSerie");
    campo(edt_UF, "edt_UF");
    g->addWidget(janelas::rotulo(QStringLiteral("Nome Fantasia"), this), 0, 0);
    g->addWidget(edt_Fantasia, 0, 1);
    g->addWidget(janelas::rotulo(QStringLiteral("Validade"), this), 0, 2);
    g->addWidget(edt_Validade, 0, 3);
    g->addWidget(janelas::rotulo(QStringLiteral("Número de Série"), this), 1, 0);
    g->addWidget(edt_NumSerie, 1, 1);
    g->addWidget(janelas::rotulo(QStringLiteral("UF"), this), 1, 2);
    g->addWidget(edt_UF, 1, 3);
    meio->addLayout(g);
    wbRespWeb->setReadOnly(true);
    wbRespWeb->show();
    meio->addWidget(wbRespWeb, 1);
    connect(StringGrid1, &::StringGrid::celulaAtual, this, [this](int, int row) { Transfere(row); });
    connect(Btc1, &QPushButton::clicked, this, &TfrmTestaStatus::Btc1Click);
    resize(760, 640);
}

TfrmTestaStatus::~TfrmTestaStatus() = default;

void TfrmTestaStatus::FormShow()
{
    aguarde(true);
    SelectGrade();
    aguarde(false);
    if (StringGrid1->RowCount() > 1)
        Transfere(1);
}

bool TfrmTestaStatus::SelectGrade()
{
    const QSignalBlocker bloqueio(StringGrid1->selectionModel());
    StringGrid1->setRowCount(1);
    janelas::montaTitulos(StringGrid1, {{" IdLoja", 42}, {" Nome Fantasia", 200}, {" Cnpj", 95}, {" Serie", 106},
                                        {" Validade", 60}, {" UF", 36}});
    QList<QStringList> lojas;
    if (!janelas::passoBanco(this,
                             {.local = QStringLiteral("Open Query, ConfCertificados"),
                              .texto = QStringLiteral("Erro de Leitura. Cheque a Internet/Firewall, por Favor, Tente "
                                                      "Novamente"),
                              .titulo = QStringLiteral("Erro Lendo Tabela"),
                              .desconecta = false},
                             [&]
                             {
                                 janelas::conecta(this);
                                 lojas = gestao::EventosSql(meios().banco.conexao()).lojasCertificado();
                             }))
        return false;
    for (const QStringList &l : std::as_const(lojas))
    {
        const int r = StringGrid1->RowCount();
        StringGrid1->setRowCount(r + 1);
        StringGrid1->setRows(r, {TFuncGerais::completaZerosEsquerda(l[0], 2), l[2], l[1], l[3], l[5], l[7]});
    }
    return true;
}

void TfrmTestaStatus::Transfere(int linha)
{
    pLinha = linha;
    if (linha <= 0)
    {
        Mensagem(QStringLiteral("Clique Sobre a Loja Desejada p/Selecionar"), QStringLiteral("Seleção da Loja / Certificado"));
        return;
    }
    if (linha >= StringGrid1->RowCount())
        return;
    edt_Validade->setText(StringGrid1->Cells(4, linha));
    edt_Fantasia->setText(StringGrid1->Cells(1, linha));
    edt_NumSerie->setText(StringGrid1->Cells(3, linha));
    edt_UF->setText(StringGrid1->Cells(5, linha));
}

void TfrmTestaStatus::Btc1Click()
{
    const QString loja = pLinha > 0 ? TFuncGerais::So_NumerosT(StringGrid1->Cells(0, pLinha)) : QString();
    if (loja.isEmpty() || loja.toInt() == 0)
    {
        Mensagem(QStringLiteral("Selecione a Loja Desejada na Grade"), TituloSelecao);
        return;
    }
    if (edt_NumSerie->text().trimmed().size() <= 4)
    {
        Mensagem(QStringLiteral("Importe o Certificado p/Programa Configuração de Certificados p/Lojas"), TituloSelecao);
        return;
    }
    const QDate validade = QDate::fromString(edt_Validade->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!validade.isValid())
    {
        Mensagem(QStringLiteral("Validade do Certificado Inválida: ") + edt_Validade->text().trimmed(), TituloSelecao);
        return;
    }
    if (validade < relogio::hoje())
    {
        Mensagem(QStringLiteral("Data do Certificado Venceu"), TituloSelecao);
        return;
    }
    pLoja = TFuncGerais::completaZerosEsquerda(loja, 2);
    aguarde(true);
    if (!Prepara(false, false))
    {
        ExibeStatus(QStringLiteral("."));
        return;
    }
    ConsultaStatus();
    ExibeStatus(QStringLiteral("."));
    aguarde(false);
}

bool TfrmTestaStatus::ConsultaStatus()
{
    TNFeStatusServico &status = DOVaNFe1.WebServices().StatusServico();
    bool ok = true;
    // a failed check is kept for support, as a failed sending is
    const auto falha = [&](const QString &texto) -> janelas::Falha
    {
        ok = false;
        QString mensagem = texto.contains(QStringLiteral("Rejeicao")) ? Digesto(texto) : QStringLiteral("ERR.") + texto;
        for (const char *marca : {"omentaneamente", "Timeout", "12007", "12002", "12004", "Connection Time Out"})
            if (texto.contains(QLatin1String(marca)))
            {
                Mensagem(QStringLiteral("Não obtivemos Resposta da Sefaz"), QStringLiteral("Conexão com Secretaria de Fazendo"));
                mensagem = QStringLiteral("Time Out. Tente novamente, por gentileza");
                break;
            }
        return {.local = QStringLiteral("Consulta Status Sefaz, Loja ") + pLoja,
                .texto = mensagem,
                .titulo = QStringLiteral("Envio de Solicitação Web Service"),
                .desconecta = false};
    };
    janelas::passoFalivel(this, falha,
                          [&]
                          {
                              if (!status.Executar())
                                  throw std::runtime_error(status.Msg().toStdString());
                          });
    LoadXML(status.RetornoWS());
    if (ok)
        Mensagem(status.xMotivo, QString());
    return ok;
}

void TfrmTestaStatus::LoadXML(const QString &resposta)
{
    QString texto = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + indentaXml(resposta);
    QFile f(programdir::path() + QStringLiteral("temp.xml"));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(texto.toUtf8());
    wbRespWeb->setPlainText(texto);
}
