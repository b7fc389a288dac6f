#include "invoicing/gestao/eventos/frm_NFeCancelamento.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/PassoBanco.h"
#include "invoicing/gestao/dados/EventosSql.h"
#include "nfe/componente/DOVaNFeWebServices.h"
#include "nfe/xml/pcnRetEnvEventoNFe.h"
#include "platform/db/DbError.h"
#include "platform/sys/Relogio.h"

#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>

namespace
{
const QString TituloNFeCancelamento = QStringLiteral("Cancelamento NFe");
const QString TituloExclusao = QStringLiteral("Exclusão NFe");
const QString MinimoJustificativa = QStringLiteral("Mínimo de 15 Caracteres p/Justificar Cancelamento");
const QString CampoJustificativa = QStringLiteral("A Justificativa");
} // namespace

TfrmNFeCancelamento::TfrmNFeCancelamento(QWidget *parent, const janelas::Meios &m) : TEventoNFeBase(parent, m)
{
    setObjectName(QStringLiteral("frmNFeCancelamento"));
    setWindowTitle(QStringLiteral(" Cancelamento de NFe Emitida"));
    montaCampos(true, QStringLiteral("Assina e Cancela"));
    lbl_MensagemNFe->setText(QStringLiteral("Cancelamento de NFe"));
    connect(Btc1, &QPushButton::clicked, this, &TfrmNFeCancelamento::Btc1Click);
    resize(720, 520);
}

TfrmNFeCancelamento::~TfrmNFeCancelamento() = default;

void TfrmNFeCancelamento::Btc1Click()
{
    Limpa();
    aguarde(true);
    if (!Prepara(true, false,
                 [this] { return TextoMinimo(MinimoJustificativa, TituloNFeCancelamento); }))
        return;
    // the event's justification holds 255 characters of what goes
    const auto texto = TextoDoEvento(teCancelamento, CampoJustificativa, TituloNFeCancelamento, MinimoJustificativa,
                                     255, QStringLiteral("Máximo de 255 Caracteres p/Justificar Cancelamento"));
    if (!texto)
    {
        aguarde(false);
        return;
    }
    const auto nota = AchaNota();
    if (!nota)
    {
        aguarde(false);
        return;
    }
    const QString status = nota->status.trimmed();
    const QString protocolo = nota->protocolo.trimmed();
    const QString &mensagem = nota->mensagem;
    const QString cnpjLoja = nota->cnpjLoja.trimmed();
    QString recusa;
    if (status == u"102")
        recusa = QStringLiteral("Numeração Inutilizada, não podemos Excluir");
    else if (status == u"135" || status == u"155" || mensagem.startsWith(QStringLiteral("[CAN]")))
        recusa = QStringLiteral("Nota Já Cancelada");
    else if (protocolo.size() <= 5)
        recusa = QStringLiteral("Não temos o Protocolo de Autorização");
    if (!recusa.isEmpty())
    {
        Mensagem(recusa, TituloNFeCancelamento);
        aguarde(false);
        return;
    }
    if (!DanfeDoEvento(true))
    {
        aguarde(false);
        return;
    }
    if (ParcelaPaga(edt_Nota->text(), edt_Serie->text(), cnpjLoja, pLoja + edt_Serie->text() + edt_Nota->text()))
    {
        aguarde(false);
        return;
    }
    const QString pergunta = QStringLiteral("Confirma a Exclusão da Nota na SEFAZ ?");
    if (!Confirma(texto->mudou ? TextoMudado(CampoJustificativa, texto->enviado, pergunta) : pergunta))
    {
        aguarde(false);
        return;
    }
    Cancelamento(edt_Chave->text(), cnpjLoja, protocolo, mm_Texto->toPlainText());
    aguarde(false);
    Mensagem(Public_RetornoCarta == 1 ? QStringLiteral("Pressione ENTER p/Encerrar")
                                      : QStringLiteral("Não foi Possível Cancelar a Nota"),
             TituloNFeCancelamento);
    close();
}

QString TfrmNFeCancelamento::copiaRegistrada(const QString &chave) const
{
    QFile f(PastaNFe() + chave + QStringLiteral("-Cancelamento.Xml"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString texto = QString::fromUtf8(f.read(4 * 1024 * 1024));
    TRetEventoNFe ret;
    ret.XmlRetorno = texto;
    if (!ret.LerXml())
        return {};
    for (int i = 0; i < ret.retEvento.Count(); ++i)
    {
        const TRetInfEvento &r = ret.retEvento[i].RetInfEvento;
        if (r.chNFe == chave && r.tpEvento == teCancelamento && r.cStat == 135)
            return texto;
    }
    return {};
}

void TfrmNFeCancelamento::linhaMotivo(const QString &resposta)
{
    edt_Motivo->setText(edt_Motivo->text() + QStringLiteral(" - ") + resposta.left(80));
    ApagarSoap();
}

void TfrmNFeCancelamento::Cancelamento(const QString &chaveCampo, const QString &cnpjLoja, const QString &protocolo,
                                       const QString &justificativa)
{
    const QString chave = TFuncGerais::So_NumerosT(chaveCampo).trimmed();
    Public_RetornoCarta = 1;
    TFuncGerais::ChecaCriaSub(PastaNFe());

    TEventoNFe &lote = DOVaNFe1.EventoNFe();
    lote.Evento.Clear();
    TInfEvento &e = lote.Evento.New().InfEvento;
    e.chNFe = chave;
    e.CNPJ = chave.mid(6, 14);
    e.dhEvento = relogio::agora();
    e.tpEvento = teCancelamento;
    e.nSeqEvento = 1;
    e.detEvento.xJust = justificativa;
    e.detEvento.nProt = protocolo;

    // A cancellation registered before whose local effects failed is completed from its copy, not sent again.
    QString resposta = copiaRegistrada(chave);
    QString status;
    const bool reaproveitada = !resposta.isEmpty();
    if (reaproveitada)
        status = QStringLiteral("135");
    else
    {
        // the status read below tells the user; the component's failure is kept for support
        janelas::Falha falha = janelas::soRegistro(QStringLiteral("Envio Cancelamento NFe, NFeCancelamento"));
        falha.depois = [this] { Public_RetornoCarta = 0; };
        janelas::passoFalivel(this, falha, [this] { DOVaNFe1.EnviarEvento(1); });
        resposta = DOVaNFe1.WebServices().EnvEvento().RetWS();
        status = StatusEvento(chave, teCancelamento, 1);
    }
    if (status != u"135")
    {
        Mensagem(QStringLiteral("Não Foi Possível Cancelar a NFe, Status: ") + status, TituloExclusao);
        mm_Texto->appendPlainText(status + QStringLiteral(" - ") + resposta);
        Public_RetornoCarta = 0;
        linhaMotivo(resposta);
        return;
    }
    // Registered at the authority: the local effects follow whatever the component reported.
    Public_RetornoCarta = 1;
    if (!reaproveitada)
        GravaCopia(chave + QStringLiteral("-Cancelamento.Xml"), resposta);
    if (!AtualizaTabelas(cnpjLoja))
    {
        Public_RetornoCarta = 0;
        return;
    }
    Mensagem(QStringLiteral("Nota Excluída com Sucesso"), TituloExclusao);
    janelas::passoFalivel(this, janelas::soAviso(QStringLiteral("%1"), TituloExclusao),
                          [this] { DOVaNFe1.ImprimirEvento(); });
    linhaMotivo(resposta);
}

bool TfrmNFeCancelamento::AtualizaTabelas(const QString &cnpjLoja)
{
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const QDateTime agora = relogio::agora();
    const QString marca = QStringLiteral("[CAN]") + br.toString(agora.date(), QStringLiteral("dd/MM/yyyy")) + u' ' +
                          agora.time().toString(QStringLiteral("HH:mm:ss"));
    QString retorno;
    bool marcando = false;
    // the database's refusal is said below with the window's own messages; a failed mark has its own text
    const auto falha = [&retorno, &marcando](const db::DbError &e)
    {
        retorno = janelas::textoErro(e);
        if (marcando)
            return janelas::Falha{.local = QStringLiteral("Erro Gravação UpDate NFeCancelamento"),
                                  .texto = QStringLiteral("Erro de Gravação Lojas %1"),
                                  .titulo = QStringLiteral("Erro Gravando Tabela "),
                                  .desconecta = false};
        return janelas::Falha{
            .local = QStringLiteral("Erro Gravação UpDate NFeCancelamento"), .desconecta = false, .avisa = false};
    };
    const bool rodou = janelas::passoBancoPorErro(this, falha,
                                                  [&]
                                                  {
                                                      janelas::conecta(this);
                                                      gestao::EventosSql dados(this->meios().banco.conexao());
                                                      retorno = dados.excluiCancelada(
                                                          cnpjLoja, edt_Nota->text(), edt_Serie->text(), marca,
                                                          pLoja + edt_Serie->text() + edt_Nota->text(),
                                                          agora.date().toString(QStringLiteral("yyMMdd")),
                                                          &marcando);
                                                  });
    if (rodou && retorno.startsWith(QStringLiteral("Ok")))
        return true;
    if (!marcando)
    {
        Mensagem(QStringLiteral("CUIDADO: Exclusão NF Entrada mal sucedida"), QStringLiteral("Erro Gravando Tabela "));
        if (!retorno.isEmpty())
            Mensagem(retorno, TituloExclusao);
    }
    Mensagem(QStringLiteral("A Nota está Cancelada somente na SEFAZ. Clique em Assina e Cancela novamente para "
                            "concluir a Exclusão, sem novo envio"),
             TituloExclusao);
    return false;
}
