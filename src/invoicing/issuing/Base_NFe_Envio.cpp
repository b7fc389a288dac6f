// Numbering, signing and sending a note, and what the authority's answer leaves in NFe_Lojas and on disk.

#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/PassoBanco.h"
#include "invoicing/issuing/Base_NFe.h"
#include "invoicing/issuing/RetornoSefaz.h"
#include "invoicing/issuing/dados/EmissaoSql.h"
#include "nfe/componente/DOVaNFeWebServices.h"
#include "nfe/model/pcnNFe.h"
#include "platform/sys/ProgramDir.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTime>

namespace
{
// Shared by both ways a reservation can fail in PegaNumeroNFe: the insert step fails, or it runs
// without taking the number.
const QString TituloInsert = QStringLiteral("Erro de INSERT no Banco de Dados");
const QString TagEmissao = QStringLiteral("Erro na Emissão da NFe");

// Only a real access key names a file, so nothing read from an answer can lead out of the folder.
bool chaveValida(const QString &chave)
{
    // Built once and reused. An empty key fails the match, so callers need no separate test for
    // it.
    static const QRegularExpression chave44(QStringLiteral("^[0-9]{44}$"));
    return chave44.match(chave).hasMatch();
}

// The authority did not answer: the Windows transport's texts and this system's time-out and connection failures.
bool semResposta(const QString &texto)
{
    // The search is by fragment and case-sensitive, which is why "Timeout" and "Time Out" are both
    // listed. A text that matches makes EnviarNFe offer another try, so a new entry here also
    // widens what can be resent.
    static const char *marcas[] = {"omentaneamente",
                                   "Timeout",
                                   "não encontrada",
                                   "Interno",
                                   "12007",
                                   "12002",
                                   "12004",
                                   "Time Out",
                                   "Não foi possível conectar",
                                   "Falha na conexão",
                                   "Servidor não encontrado",
                                   "não respondeu no tempo limite"};
    for (const char *m : marcas)
        if (texto.contains(QString::fromUtf8(m)))
            return true;
    return false;
}

// A file of the folder whose name matches in any letter case.
QString achaSemCaixa(const QString &pasta, const QString &nome)
{
    // A missing folder and a missing file both give an empty string, which Renomeia takes as "look
    // in the next place". With several matches the first in the listing wins.
    QDir dir(pasta);
    if (!dir.exists())
        return {};
    for (const QString &f : dir.entryList(QDir::Files))
        if (f.compare(nome, Qt::CaseInsensitive) == 0)
            return dir.filePath(f);
    return {};
}

QString anoMesDeHoje()
{
    // Gives the month folder's name: a date text that starts with "2503" becomes "202503". The
    // century is fixed.
    return QStringLiteral("20") + TFuncGerais::Dat_Car(relogio::hoje()).left(4);
}
} // namespace

// Returns the reserved number, 0 when the store's data cannot be read, and -1 when the last number
// cannot be read or the new one cannot be reserved, so a caller must test for a value above zero.
// On the way it fills Public_Loja, Public_Chave_id_NFeLoja and the two CNPJ fields that later
// steps of the issue use.
int TBaseNFe::PegaNumeroNFe(const QString &lLoja, const QString &lCnpjE, const QString &lCnpjD)
{
    Public_Loja = lLoja;
    const int loja = lLoja.trimmed().toInt();
    const QString dados = emissao::lojaSerie(meios().banco, m_faces.leituras, loja);
    // A row of four characters or fewer counts as no data, so the series below is not cut from an
    // empty answer.
    if (dados.size() <= 4)
    {
        Mensagem(QStringLiteral("Erro de Acesso a Dados da Loja"), QString());
        return 0;
    }
    // The series is the third field of the row. Padding turns "1" into "001", and toInt below
    // gives 1 again.
    const QString serie = TFuncGerais::ZeroEsquerda(TFuncGerais::Le_Campo2(3, dados), 3);

    if (!LeUltimaNota(loja, serie.toInt()))
    {
        Mensagem(
            QStringLiteral("Não foi possível Acessar a Tabela de NFe, pode ser conexão. Tente novamente, por favor"),
            QStringLiteral("Acesso a Tabela NFe_Lojas"));
        return -1;
    }
    // pnNota is taken as the last number used, as LeUltimaNota leaves it. It stays raised if the
    // reservation fails, so a new attempt has to start from the read again, as this method does.
    pnNota += 1;
    // Store, series in three digits and number in nine: store "5", series 1 and number 123 give
    // "5001000000123". lLoja goes in as received, untrimmed, and every later GravaRetornoNFe finds
    // the row by this key.
    Public_Chave_id_NFeLoja = lLoja + TFuncGerais::ZeroEsquerda(QString::number(pnSerie), 3) +
                              TFuncGerais::ZeroEsquerda(QString::number(pnNota), 9);
    pCNPJ = lCnpjE;
    pDCNPJ = lCnpjD;

    // The key of NFe_Lojas decides: of two windows reserving the same number, the second insert fails.
    bool reservado = false;
    // passoBanco's result tells whether the step ran through; reservado tells whether the number
    // was really taken. Both must hold before the number is handed out.
    if (!janelas::passoBanco(this,
                             {.local = QStringLiteral("Erro Insert NFe_Lojas, INSERT"),
                              .texto = QStringLiteral("Erro de Gravação %1"),
                              .titulo = TituloInsert},
                             [&]
                             {
                                 reservado = emissao::reservaNumero(
                                     meios().banco, m_faces.leituras, Public_Chave_id_NFeLoja, loja, pnNota, pnSerie,
                                     TFuncGerais::LimpaCnpjCpf(lCnpjE), TFuncGerais::LimpaCnpjCpf(lCnpjD));
                             }))
        return -1;
    if (!reservado)
    {
        Mensagem(QStringLiteral("Erro de Gravação Tabela NFe Lojas,Tente Novamente"), TituloInsert);
        this->meios().banco.Desconecta();
        return -1;
    }
    this->meios().banco.Desconecta();
    return pnNota;
}

NotaFiscal *TBaseNFe::notaAtual(TDOVaNFe &nfe)
{
    // This class works with one note at a time, the first of the list. The pointer belongs to the
    // component and must not be deleted; it is null while no note has been built, which callers
    // have to check.
    return nfe.NotasFiscais().Count() > 0 ? &nfe.NotasFiscais()[0] : nullptr;
}

// Signs, generates and validates the note already built in nfe, and returns false as soon as one
// of these steps throws. EnviarNFe relies on the key stored here for its records and file names.
bool TBaseNFe::GerarNFe(TDOVaNFe &nfe)
{
    // Cleared first so that a failure before the new key is known is not recorded under the key of
    // the previous note.
    Publico_ChaveNFe.clear();
    estado.ChaveNFe.clear();
    // The error text is captured by value because the .depois step runs after this function has
    // returned.
    const auto falha = [this](const QString &erro) -> janelas::Falha
    {
        return {.local = QStringLiteral("Erro de Assinatura / Validação XML da NFe"),
                .texto = QStringLiteral("Erro de Assinatura / Validação XML da NFe"),
                .titulo = QStringLiteral("Erro na NFe"),
                .depois =
                    [this, erro] {
                        // "000" is the status this class stores when it has no code from the
                        // authority to record; the message is cut to 160 characters.
                        GravaRetornoNFe(QStringLiteral("000"), erro.left(160), QString(), Publico_ChaveNFe,
                                        Public_Chave_id_NFeLoja);
                    },
                .tituloDetalhe = QStringLiteral("Erro de Validação da NFe"),
                .desconecta = false};
    };
    return janelas::passoFalivel(this, falha,
                                 [&]
                                 {
                                     TNotasFiscais &notas = nfe.NotasFiscais();
                                     if (notas.Count() == 0)
                                         throw std::runtime_error("Nenhuma NF-e montada");
                                     // Signing refuses a note whose sums the authority would refuse: nothing is signed
                                     // nor sent.
                                     notas.Assinar();
                                     notas.GerarNFe();
                                     // The ID is the prefix "NFe" followed by the 44 digits of the
                                     // access key, so the key starts at position 3. It exists only
                                     // once the note has been signed and generated.
                                     const QString chave = notas[0].NFe().infNFe.ID.mid(3, 44);
                                     // Published before Validar, so a validation failure is
                                     // recorded with its access key, while a signing failure is
                                     // recorded without one.
                                     Publico_ChaveNFe = chave;
                                     estado.ChaveNFe = chave;
                                     edt_ChaveNF->setText(chave);
                                     notas.Validar();
                                 });
}

// Returns true only when the note ended up authorised, whether by this sending, despite a later
// failure, or by the query after a duplicate answer. On the other paths after a sending, the
// answer is recorded in the note's row.
bool TBaseNFe::EnviarNFe(TDOVaNFe &nfe, const StringGrid &Grid_Item)
{
    // Taken once, before the loop, so that tries made across midnight at the end of a month keep
    // to one folder.
    const QString anoMes = anoMesDeHoje();
    // RespOK and Renomeia reach the component through this pointer. It is not reset on return, so
    // nfe has to outlive any later call to them.
    m_nfeEnvio = &nfe;
    // Only the operator's "yes" to a new transmission goes round again, with the same signed note
    // and number; every other path returns.
    for (;;)
    {
        if (!ConfiguraDanfe(DOVaNFeDANFEFR1))
        {
            Mensagem(QStringLiteral("Erro ao Configurar o Danfe"), QString());
            return false;
        }
        QString texto;
        const NotaFiscal *enviada = notaAtual(nfe);
        // Read before sending, so that a note confirmed earlier is not taken for one authorised by
        // this attempt.
        const bool jaAutorizada = enviada && enviada->Confirmada();
        // what the authority answered decides below how the failure is told and logged
        const auto lida = [&texto](const QString &erro)
        {
            texto = erro;
            return janelas::Falha{.local = {}, .registra = false, .desconecta = false, .avisa = false};
        };
        if (janelas::passoFalivel(this, lida, [&] { nfe.Enviar(1, true, true, false); }))
        {
            concluiAutorizada(nfe, Grid_Item);
            return true;
        }

        // A failure after the authorisation (the DANFE print) leaves an authorised note: it is stored all the same.
        if (NotaFiscal *nota = notaAtual(nfe); nota && !jaAutorizada && nota->Confirmada())
        {
            // The operator sees the failure, yet the caller gets true, because the authorisation
            // stands whatever failed after it.
            Mensagem(QStringLiteral("Erro ") + texto, QStringLiteral("Emissão do XML da NFe"));
            concluiAutorizada(nfe, Grid_Item);
            return true;
        }

        const qsizetype rejeicao = texto.indexOf(QStringLiteral("Rejeicao"));
        if (rejeicao >= 0)
        {
            // Keeps the text from the word on and drops its last character: "(Rejeicao: CFOP
            // invalido)" becomes "Rejeicao: CFOP invalido".
            QString motivo = texto.mid(rejeicao);
            motivo.chop(1);
            GravaRetornoNFe(QStringLiteral("000"), motivo.left(160), QString(), Publico_ChaveNFe,
                            Public_Chave_id_NFeLoja);
            janelas::falhou(this,
                            {.local = TagEmissao,
                             .texto = QStringLiteral("Rejeitado p/Sefaz: %1"),
                             .titulo = QStringLiteral("Rejeição da NFe"),
                             .desconecta = false},
                            motivo);
            Renomeia(anoMes);
            return false;
        }
        // 204 is the authority's code for a duplicate note: it already holds one with this number,
        // so its state is queried instead of sending again.
        if (nfe.WebServices().Enviar().cStat == 204)
            return trataDuplicidade(nfe, Grid_Item, anoMes);

        // Recorded before the question below, so the row tells of the failure even if the operator
        // gives up; a later attempt writes to the same row.
        GravaRetornoNFe(QStringLiteral("000"), texto.left(160), QString(), Publico_ChaveNFe, Public_Chave_id_NFeLoja);
        janelas::falhou(this, janelas::soRegistro(TagEmissao), texto);
        if (semResposta(texto))
        {
            if (Confirma(QStringLiteral("Sefaz não Respondeu, Gostaria de Tentar Transmitir Novamente ?")))
                continue;
            Renomeia(anoMes);
            return false;
        }
        Mensagem(QStringLiteral("Erro ") + texto, QStringLiteral("Emissão do XML da NFe"));
        Renomeia(anoMes);
        return false;
    }
}

// Common end for an authorised note, reached from EnviarNFe and trataDuplicidade. The p... fields
// are filled before RetornoSefaz, which shows them, and the key before GravaRetornoNFe, which
// stores it.
void TBaseNFe::concluiAutorizada(TDOVaNFe &nfe, const StringGrid &Grid_Item)
{
    NotaFiscal *nota = notaAtual(nfe);
    // An invalid NumID leaves the key set by GerarNFe in place.
    if (nota && chaveValida(nota->NumID()))
    {
        Publico_ChaveNFe = nota->NumID();
        estado.ChaveNFe = Publico_ChaveNFe;
    }
    RespOK();
    pStat = QStringLiteral("100");
    pProtocolo = nota ? nota->NFe().procNFe.nProt : QString();
    pRecibo = pProtocolo;
    pMotivo = QStringLiteral("Autorizado o uso da NF-e");
    // Failing to store the note does not undo the authorisation: the operator is told how to
    // recover, and the answer is still recorded and shown.
    if (!GravaNota(Grid_Item))
    {
        const QString titulo = QStringLiteral("Gravação da Nota no Banco de Dados");
        Mensagem(QStringLiteral("CUIDADO: Nota não Gravada em nosso Banco de Dados"), titulo);
        Mensagem(QStringLiteral("ATENÇÃO: Execute a Rotina de Recuperação de XML p/Banco de dados ou Cancele a NFe"),
                 titulo);
    }
    GravaRetornoNFe(pStat, pMotivo.left(160), pProtocolo, Publico_ChaveNFe, Public_Chave_id_NFeLoja);
    RetornoSefaz();
}

// Overwrites a copy of the same name and returns false on failure. avisa governs only the message
// about the folder; a failed write is logged in either case.
bool TBaseNFe::gravaCopia(const QString &pasta, const QString &nome, const QString &xml, bool avisa)
{
    if (!QDir().mkpath(pasta))
    {
        if (avisa)
        {
            janelas::falhou(this,
                            {.local = QStringLiteral("Erro ao Criar a Pasta: ") + pasta,
                             .texto = QStringLiteral("Erro ao Criar a Pasta: ") + pasta,
                             .titulo = QStringLiteral("Gravação do XML da NFe Backup"),
                             .desconecta = false},
                            QStringLiteral("Gravação do XML da NFe Backup ") + pasta);
        }
        return false;
    }
    QFile f(QDir(pasta).filePath(nome));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(xml.toUtf8()) < 0)
    {
        janelas::falhou(this, janelas::soRegistro(QStringLiteral("Gravação do XML da NFe Backup")),
                        f.fileName() + u' ' + f.errorString());
        return false;
    }
    return true;
}

// Asks the authority for the state of a note it reported as duplicate, keeps copies of the XML and
// returns true only if the note proves to be authorised. A failed query, or any other state, is
// recorded in the row.
bool TBaseNFe::trataDuplicidade(TDOVaNFe &nfe, const StringGrid &Grid_Item, const QString &anoMes)
{
    // Held by reference and read only after Consultar, so both the failure handler and the code
    // below see what the query filled in.
    const TNFeConsulta &consulta = nfe.WebServices().Consulta();
    const auto falha = [&](const QString &texto) -> janelas::Falha
    {
        return {.local = TagEmissao,
                .texto = QStringLiteral("Erro ao Consultar NFe: %1"),
                .titulo = QStringLiteral("Consulta NFe na Sefaz"),
                .depois =
                    [&, texto]
                {
                    // The row keeps what the authority answered to the query, or the failure.
                    GravaRetornoNFe(
                        consulta.cStat > 0 ? QString::number(consulta.cStat) : QStringLiteral("000"),
                        (consulta.cStat > 0 && !consulta.XMotivo.isEmpty() ? consulta.XMotivo : texto).left(160),
                        QString(), Publico_ChaveNFe, Public_Chave_id_NFeLoja);
                    Renomeia(anoMes);
                },
                .desconecta = false};
    };
    if (!janelas::passoFalivel(this, falha, [&] { nfe.Consultar(); }))
        return false;

    NotaFiscal *nota = notaAtual(nfe);
    const QString chave = nota ? nota->NFe().infNFe.ID.mid(3, 44) : QString();
    if (nota && chaveValida(chave))
    {
        // The store is added to the name, as in "<key>-5.XML" for store 5.
        const QString nome = chave + u'-' + Public_Loja + QStringLiteral(".XML");
        const QString xml = nota->XMLOriginal();
        gravaCopia(Public_PathSalvar + u'/' + anoMes, nome, xml, false);
        // The folder is appended without a separator, so programdir::path() has to end in one.
        // Only this copy warns when its folder cannot be created; the one above fails quietly.
        gravaCopia(programdir::path() + QStringLiteral("XML/") + anoMes, nome, xml, true);
    }

    // An authorised note is stored as on the authorised path; ins_Nota_001 refuses one stored before.
    if (nota && nota->Confirmada())
    {
        concluiAutorizada(nfe, Grid_Item);
        return true;
    }
    pStat = QString::number(consulta.cStat);
    // The component's own message is preferred, with the authority's reason as the fallback.
    pMotivo = consulta.Msg().isEmpty() ? consulta.XMotivo : consulta.Msg();
    pProtocolo = consulta.Protocolo;
    pRecibo = pProtocolo;
    GravaRetornoNFe(pStat, pMotivo.left(160), pProtocolo, chaveValida(chave) ? chave : Publico_ChaveNFe,
                    Public_Chave_id_NFeLoja);
    RetornoSefaz();
    return false;
}

void TBaseNFe::GravaRetornoNFe(const QString &lStatus, const QString &lMensagem, const QString &lProt,
                               const QString &lChaveNFe, const QString &lChave)
{
    // The access key and protocol are handed on only when the trimmed key has more than 28
    // characters. A 44-digit key passes; the empty key left by a failed signing does not, and only
    // status, message and note are sent for the row.
    const bool comChave = lChaveNFe.trimmed().size() > 28;
    const auto chave = comChave ? std::optional(std::pair{lChaveNFe.trimmed(), lProt}) : std::nullopt;
    // Stays false if the step fails, so a failed statement and one that stored nothing end in the
    // same message.
    bool gravado = false;
    // the notice below says it, unlogged, the connection kept
    janelas::passoBanco(this, {.local = {}, .registra = false, .desconecta = false, .avisa = false},
                        [&] {
                            gravado = emissao::gravaRetorno(meios().banco, m_faces.leituras, lChave, lStatus, lMensagem,
                                                            chave, pObservacao);
                        });
    if (gravado)
        return;
    Mensagem(QStringLiteral("Erro de Gravação Retorno NFe c/Erro Validação "), QStringLiteral("Erro Gravando Tabela "));
}

// Puts the XML of a note that was not authorised into ErroXML as "Erro-<key>-nfe.XML". The file is
// looked for under the name the component kept, then in the folder the component would use, then
// in the month folder.
void TBaseNFe::Renomeia(const QString &lAnoMes)
{
    // Falls back to the form's own component when EnviarNFe has not yet set one.
    TDOVaNFe &nfe = m_nfeEnvio ? *m_nfeEnvio : DOVaNFe1;
    NotaFiscal *nota = notaAtual(nfe);
    const QString chave = Publico_ChaveNFe.trimmed();
    // The key becomes part of the file names below, so without a valid one no file is touched.
    if (!chaveValida(chave))
    {
        janelas::falhou(this, janelas::soRegistro(QStringLiteral("Gravação do XML c/Erro")),
                        QStringLiteral("Chave inválida: ") + chave);
        return;
    }
    const QString nomeErro = QStringLiteral("Erro-") + chave + QStringLiteral("-nfe.XML");
    const QString nomeNota = chave + QStringLiteral("-nfe.XML");

    // The note as the component saved it, else in the month folder.
    QString salvo;
    if (nota && !nota->NomeArq.isEmpty())
        salvo = achaSemCaixa(QFileInfo(nota->NomeArq).absolutePath(), QFileInfo(nota->NomeArq).fileName());
    if (salvo.isEmpty() && nota)
    {
        // a name the component cannot make is logged; the month folder is looked in below
        janelas::passoFalivel(this, janelas::soRegistro(QStringLiteral("Gravação do XML c/Erro")),
                              [&]
                              {
                                  const QString completo = nota->CalcularNomeArquivoCompleto();
                                  // Only the folder is taken from the component's full name; the
                                  // file name is the one built from the key.
                                  salvo = achaSemCaixa(QFileInfo(completo).absolutePath(), nomeNota);
                              });
    }
    if (salvo.isEmpty())
        salvo = achaSemCaixa(Public_PathSalvar + u'/' + lAnoMes, nomeNota);

    const QString pastaErro = Public_PathSalvar + QStringLiteral("/ErroXML");
    if (!QDir().mkpath(pastaErro))
    {
        janelas::falhou(this, janelas::soRegistro(QStringLiteral("Erro ao Criar a Pasta: ") + pastaErro),
                        QStringLiteral("Gravação do XML c/Erro ") + pastaErro);
        // Without the error folder the file is still marked, by renaming it where it lies.
        if (!salvo.isEmpty())
        {
            const QString ao = QFileInfo(salvo).absolutePath() + u'/' + nomeErro;
            QFile::remove(ao);
            QFile::rename(salvo, ao);
        }
        return;
    }
    const QString destino = pastaErro + u'/' + nomeErro;
    // QFile::rename does not replace an existing file, so the result of an earlier failure of the
    // same note has to go first.
    QFile::remove(destino);
    if (!salvo.isEmpty() && QFile::rename(salvo, destino))
        return;
    // Nothing saved by the component (or not movable): the signed note is written there, so it is never lost.
    if (nota && !nota->XMLOriginal().isEmpty())
        gravaCopia(pastaErro, nomeErro, nota->XMLOriginal(), false);
}

void TBaseNFe::RespOK()
{
    TDOVaNFe &nfe = m_nfeEnvio ? *m_nfeEnvio : DOVaNFe1;
    // The protocol is taken from the first service that holds one: sending, then receipt, then
    // query. This lets the same text serve a note found authorised only by the query.
    QString protocolo = nfe.WebServices().Enviar().Protocolo;
    if (protocolo.isEmpty())
        protocolo = nfe.WebServices().Retorno().Protocolo;
    if (protocolo.isEmpty())
        protocolo = nfe.WebServices().Consulta().Protocolo;
    lbl_MensagemNFe->setText(QStringLiteral("Nota Aprovada! ") + protocolo);
}

void TBaseNFe::RetornoSefaz()
{
    // Works on the p... fields as they stand, so callers must fill them first. The dialog is
    // modal, and the caller goes on only after it closes.
    TfrmRetornoSefaz dialogo({.status = pStat, .motivo = pMotivo, .recibo = pRecibo, .protocolo = pProtocolo}, this,
                             meios());
    ui::execModal(&dialogo);
}

void TBaseNFe::ExibeStatusBase(const QString &lMensagem)
{
    lbl_MensagemNFe->setText(lMensagem);
    lbl_MensagemNFe->repaint();
    // Lets the label show while a long call keeps this thread busy. User input is excluded so that
    // a click cannot start another action in the middle of a sending.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TBaseNFe::DOVaNFe1StatusChangeBase(QObject *)
{
    QString texto;
    switch (DOVaNFe1.Status())
    {
    case stNFeStatusServico:
        texto = QStringLiteral("Verificando Status do servico...");
        break;
    case stNFeRecepcao:
    case stNFeConsulta:
        texto = QStringLiteral("Enviando dados da NFe...");
        break;
    case stNFeRetRecepcao:
        texto = QStringLiteral("Recebendo dados da NFe...");
        break;
    case stNFeCancelamento:
        texto = QStringLiteral("Enviando cancelamento de NFe...");
        break;
    case stNFeInutilizacao:
        texto = QStringLiteral("Enviando pedido de Inutilização...");
        break;
    case stNFeRecibo:
        texto = QStringLiteral("Consultando Recibo de Lote...");
        break;
    case stNFeCadastro:
        texto = QStringLiteral("Consultando Cadastro...");
        break;
    case stNFeEmail:
        texto = QStringLiteral("Enviando Email...");
        break;
    case stNFeCCe:
        texto = QStringLiteral("Enviando Carta de Correção...");
        break;
    case stNFeEvento:
        texto = QStringLiteral("Enviando Evento...");
        break;
    default:
        // A state without a text leaves the label as it is, so a result already shown, such as the
        // approval with its protocol, is not wiped.
        return;
    }
    ExibeStatusBase(texto);
}
