<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="zh_CN">
<context>
    <name>BoardDrop</name>
    <message>
        <source>这台设备还没有配置文件，操作无法放置。请先用“+”创建配置文件，再拖入操作。</source>
        <translation>Dieses Gerät hat noch kein Profil, daher kann die Aktion nicht abgelegt werden. Erstellen Sie zuerst mit „+“ ein Profil und ziehen Sie die Aktion dann erneut hierher.</translation>
    </message>
    <message>
        <source>操作未能保存到此按键，请重试。</source>
        <translation>Die Aktion konnte auf dieser Taste nicht gespeichert werden. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>文件夹键和文件夹的返回键保留自己的操作，不能被替换。</source>
        <translation>Eine Ordnertaste und die Zurück-Taste eines Ordners behalten ihre eigene Aktion; sie kann nicht ersetzt werden.</translation>
    </message>
    <message>
        <source>这是一个按键：旋钮的操作不能放在这里。</source>
        <translation>Dies ist eine Taste: Die Aktion eines Drehknopfs kann hier nicht abgelegt werden.</translation>
    </message>
    <message>
        <source>这是一个旋钮：按键的操作不能放在这里。</source>
        <translation>Dies ist ein Drehknopf: Die Aktion einer Taste kann hier nicht abgelegt werden.</translation>
    </message>
    <message>
        <source>这个操作属于另一种控件，不能放在这里。</source>
        <translation>Diese Aktion gehört zu einer anderen Art von Bedienelement und kann hier nicht abgelegt werden.</translation>
    </message>
    <message>
        <source>这个操作不能放进多项操作。</source>
        <translation>Diese Aktion kann nicht in eine Mehrfachaktion aufgenommen werden.</translation>
    </message>
    <message>
        <source>这台设备不支持这个操作。</source>
        <translation>Dieses Gerät unterstützt diese Aktion nicht.</translation>
    </message>
    <message>
        <source>只能在同一个配置文件中交换操作。</source>
        <translation>Aktionen lassen sich nur innerhalb eines Profils tauschen.</translation>
    </message>
    <message>
        <source>多项操作中的操作只能在同一个多项操作中交换。</source>
        <translation>Aktionen einer Mehrfachaktion lassen sich nur innerhalb dieser Mehrfachaktion tauschen.</translation>
    </message>
    <message>
        <source>操作所需的文件未能复制，此按键保持不变。请确认磁盘有可用空间。</source>
        <translation>Eine Datei, die die Aktion braucht, konnte nicht kopiert werden; die Taste bleibt unverändert. Bitte prüfen Sie, ob auf dem Datenträger Platz frei ist.</translation>
    </message>
    <message>
        <source>这里没有可以编辑的操作，未做任何更改。</source>
        <translation>Hier gibt es keine Aktion zu bearbeiten; es wurde nichts geändert.</translation>
    </message>
</context>
<context>
    <name>DeckInUseNotice</name>
    <message>
        <source>已被其他应用程序使用</source>
        <translation>Von einer anderen Anwendung belegt</translation>
    </message>
    <message>
        <source>已连接的设备正被其他应用程序使用，该应用程序退出后即在此连接</source>
        <translation>Ein angeschlossenes Gerät wird von einer anderen Anwendung verwendet. Sobald diese beendet ist, verbindet es sich hier.</translation>
    </message>
</context>
<context>
    <name>ActionDelayEditorClass</name>
    <message>
        <source>延迟：</source>
        <translation>Verzögerung:</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> ms</translation>
    </message>
</context>
<context>
    <name>ActionRingGuide</name>
    <message>
        <source>唤醒预设弹窗</source>
        <translation>Profil-Pop-up öffnen</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>Überspringen</translation>
    </message>
    <message>
        <source>只需要按下视窗按钮，即可显示唤醒预设弹窗。</source>
        <translation>Drücken Sie einfach die Ansicht-Taste, um das Profil-Pop-up anzuzeigen.</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>使用光标选择您想要执行的操作，并点击它，就可切换预设文件。</source>
        <translation>Wählen Sie mit dem Cursor die gewünschte Aktion aus und klicken Sie darauf, um das Profil zu wechseln.</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Fertig</translation>
    </message>
</context>
<context>
    <name>AiAgentStateSyncDialog</name>
    <message>
        <source>是否启用 Agent 状态同步？</source>
        <translation>Agent-Statussynchronisierung einschalten?</translation>
    </message>
    <message>
        <source>激活此功能，需开启 Agent 状态同步</source>
        <translation>Für diese Funktion muss die Agent-Statussynchronisierung eingeschaltet sein</translation>
    </message>
    <message>
        <source>将 AI 工具的会话状态同步至支持的设备，方便你在设备上查看。
后续可在设置中开关此功能。</source>
        <translation>Synchronisiert den Sitzungsstatus von KI-Tools mit unterstützten Geräten, damit Sie ihn auf dem Gerät sehen können.
Sie können diese Funktion später in den Einstellungen ein- oder ausschalten.</translation>
    </message>
    <message>
        <source>启用后</source>
        <translation>Wenn aktiviert</translation>
    </message>
    <message>
        <source>读取会话信息，仅用于设备展示</source>
        <translation>Sitzungsinformationen werden nur zur Anzeige auf dem Gerät gelesen</translation>
    </message>
    <message>
        <source>所有数据均在本机处理，不会上传至服务器</source>
        <translation>Alle Daten werden lokal verarbeitet und nicht auf einen Server hochgeladen</translation>
    </message>
    <message>
        <source>暂不开启</source>
        <translation>Nicht jetzt</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>Einschalten</translation>
    </message>
    <message>
        <source>我已阅读并同意 </source>
        <translation>Ich habe gelesen und stimme zu: </translation>
    </message>
    <message>
        <source>《Tavelo Studio 隐私政策》</source>
        <translation>Datenschutzrichtlinie von Tavelo Studio</translation>
    </message>
</context>
<context>
    <name>ApplicationWidget</name>
    <message>
        <source>选择应用程序</source>
        <translation>Programm auswählen</translation>
    </message>
</context>
<context>
    <name>AudioMixer</name>
    <message>
        <source>类型：</source>
        <translation>Typ:</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Einstellen</translation>
    </message>
    <message>
        <source>调整</source>
        <translation>Anpassen</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>Stumm</translation>
    </message>
    <message>
        <source>来源：</source>
        <translation>Quelle:</translation>
    </message>
    <message>
        <source>模式：</source>
        <translation>Modus:</translation>
    </message>
    <message>
        <source>静音/取消静音</source>
        <translation>Stumm / Ton an</translation>
    </message>
    <message>
        <source>按下将麦克风静音</source>
        <translation>Drücken, um das Mikrofon stummzuschalten</translation>
    </message>
    <message>
        <source>按下开始讲话</source>
        <translation>Drücken, um zu sprechen</translation>
    </message>
    <message>
        <source>音量：</source>
        <translation>Lautstärke:</translation>
    </message>
    <message>
        <source>调整单位：</source>
        <translation>Schrittweite:</translation>
    </message>
</context>
<context>
    <name>AudioMixerVolume</name>
    <message>
        <source>来源：</source>
        <translation>Quelle:</translation>
    </message>
    <message>
        <source>调整单位：</source>
        <translation>Schrittweite:</translation>
    </message>
</context>
<context>
    <name>BaseDialog</name>
    <message>
        <source>确认</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>BaseEditor</name>
    <message>
        <source>该插件已下架</source>
        <translation>Dieses Plugin wurde zurückgezogen</translation>
    </message>
    <message>
        <source>网络异常，请稍后重试</source>
        <translation>Netzwerkfehler, bitte später erneut versuchen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>图像 (*.jpg *.jpeg *.png *.webp *.bmp *.xpm *.tiff *.icns *.ico *.jfif *.gif)</source>
        <translation>Bilder (*.jpg *.jpeg *.png *.webp *.bmp *.xpm *.tiff *.icns *.ico *.jfif *.gif)</translation>
    </message>
    <message>
        <source>图片不符规格，请使用：≤%1像素，≤%2KB</source>
        <translation>Das Bild erfüllt die Vorgaben nicht; bitte verwenden Sie ≤%1 Pixel, ≤%2 KB</translation>
    </message>
    <message>
        <source>此 GIF 过大，无法打开，请选择尺寸更小或帧数更少的图片</source>
        <translation>Dieses GIF ist zu groß zum Öffnen. Wählen Sie ein kleineres Bild oder eines mit weniger Einzelbildern.</translation>
    </message>
</context>
<context>
    <name>BaseEditorClass</name>
    <message>
        <source>：</source>
        <translation>:</translation>
    </message>
    <message>
        <source>此动作缺少插件</source>
        <translation>Das Plugin dieser Aktion fehlt</translation>
    </message>
    <message>
        <source>马上查看</source>
        <translation>Jetzt ansehen</translation>
    </message>
    <message>
        <source>标题：</source>
        <translation>Titel:</translation>
    </message>
    <message>
        <source>请输入标题</source>
        <translation>Titel eingeben</translation>
    </message>
    <message>
        <source>该设备不支持此插件</source>
        <translation>Dieses Gerät unterstützt dieses Plugin nicht</translation>
    </message>
</context>
<context>
    <name>BaseWidget</name>
    <message>
        <source>退出</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>为%1添加预设文件</source>
        <translation>Profil für %1 hinzufügen</translation>
    </message>
</context>
<context>
    <name>BluetoothGuideDlg</name>
    <message>
        <source>如何连接设备</source>
        <translation>So verbinden Sie ein Gerät</translation>
    </message>
    <message>
        <source>添加蓝牙设备 &gt;</source>
        <translation>Bluetooth-Gerät hinzufügen &gt;</translation>
    </message>
    <message>
        <source>在电脑蓝牙打开状态下：&lt;br/&gt;&lt;b&gt;Step1：&lt;/b&gt;打开设备的开关；&lt;br/&gt;&lt;b&gt;Step2：&lt;/b&gt;长按设备“蓝牙切换键”，设备背面的指示灯开始快速闪烁，&lt;br/&gt;设备进入配对状态；</source>
        <translation>Bei eingeschaltetem Bluetooth am Computer:&lt;br/&gt;&lt;b&gt;Step1:&lt;/b&gt; Schalten Sie das Gerät ein;&lt;br/&gt;&lt;b&gt;Step2:&lt;/b&gt; Halten Sie die Bluetooth-Umschalttaste gedrückt, bis die Anzeige auf der Rückseite schnell blinkt;&lt;br/&gt;das Gerät ist nun im Kopplungsmodus;</translation>
    </message>
    <message>
        <source>1.打开系统设置，然后点击蓝牙。&lt;br/&gt;2.在设备列表中选择要连接的设备并点击连接。&lt;br/&gt;3.按照屏幕说明完成配对。</source>
        <translation>1.Öffnen Sie die Systemeinstellungen und klicken Sie auf Bluetooth.&lt;br/&gt;2.Wählen Sie das Gerät in der Liste aus und klicken Sie auf Verbinden.&lt;br/&gt;3.Folgen Sie den Anweisungen auf dem Bildschirm, um die Kopplung abzuschließen.</translation>
    </message>
</context>
<context>
    <name>Chapter</name>
    <message>
        <source>名称：</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>插入自定义标记名称...</source>
        <translation>Eigenen Markennamen eingeben...</translation>
    </message>
    <message>
        <source>自动编号：</source>
        <translation>Automatische Nummerierung:</translation>
    </message>
    <message>
        <source>需要OBS Studio 30.2.0或更新版本。请升级OBS Studio。</source>
        <translation>Erfordert OBS Studio 30.2.0 oder neuer. Bitte aktualisieren Sie OBS Studio.</translation>
    </message>
    <message>
        <source>录制格式&quot;%1&quot;可能不支持章节标记。请在OBS Studio录制输出设置中选择&quot;Hybrid MP4&quot;</source>
        <translation>Das Aufnahmeformat &quot;%1&quot; unterstützt eventuell keine Kapitelmarken. Bitte wählen Sie in den Aufnahme-Ausgabeeinstellungen von OBS Studio &quot;Hybrid MP4&quot;.</translation>
    </message>
    <message>
        <source>如需添加标记，请先开始录制。</source>
        <translation>Um eine Marke zu setzen, starten Sie zuerst die Aufnahme.</translation>
    </message>
</context>
<context>
    <name>ConfirmDialogImpl</name>
    <message>
        <source>提示</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>当前电脑蓝牙未打开，请开启蓝牙。</source>
        <translation>Bluetooth ist auf Ihrem Computer derzeit ausgeschaltet. Bitte schalten Sie Bluetooth ein.</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>Einschalten</translation>
    </message>
    <message>
        <source>确定是否删除该预设文件？</source>
        <translation>Dieses Profil löschen?</translation>
    </message>
    <message>
        <source>版本升级</source>
        <translation>Versionsupdate</translation>
    </message>
    <message>
        <source>有了新版本，快去更新吧~</source>
        <translation>Eine neue Version ist verfügbar, jetzt aktualisieren!</translation>
    </message>
    <message>
        <source>加载失败</source>
        <translation>Laden fehlgeschlagen</translation>
    </message>
    <message>
        <source>退出并重新打开</source>
        <translation>Beenden und erneut öffnen</translation>
    </message>
</context>
<context>
    <name>CopyTextLabel</name>
    <message>
        <source>复制</source>
        <translation>Kopieren</translation>
    </message>
</context>
<context>
    <name>CreateCompenent</name>
    <message>
        <source>创建</source>
        <translation>Erstellen</translation>
    </message>
</context>
<context>
    <name>CreateWidget</name>
    <message>
        <source>创建默认预设文件</source>
        <translation>Standardprofil erstellen</translation>
    </message>
    <message>
        <source>为%1创建空白预设文件</source>
        <translation>Leeres Profil für %1 erstellen</translation>
    </message>
</context>
<context>
    <name>CustomIconWidget</name>
    <message>
        <source>修改图标</source>
        <translation>Symbol ändern</translation>
    </message>
    <message>
        <source>图标预览</source>
        <translation>Symbolvorschau</translation>
    </message>
    <message>
        <source>重新上传</source>
        <translation>Erneut hochladen</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>图像</source>
        <translation>Bild</translation>
    </message>
</context>
<context>
    <name>CustomMenu</name>
    <message>
        <source>`</source>
        <translation>`</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>=</source>
        <translation>=</translation>
    </message>
    <message>
        <source>[</source>
        <translation>[</translation>
    </message>
    <message>
        <source>]</source>
        <translation>]</translation>
    </message>
    <message>
        <source>;</source>
        <translation>;</translation>
    </message>
    <message>
        <source>&apos;</source>
        <translation>&apos;</translation>
    </message>
    <message>
        <source>\</source>
        <translation>\</translation>
    </message>
    <message>
        <source>,</source>
        <translation>,</translation>
    </message>
    <message>
        <source>.</source>
        <translation>.</translation>
    </message>
    <message>
        <source>/</source>
        <translation>/</translation>
    </message>
</context>
<context>
    <name>DInfoHelper</name>
    <message>
        <source>拖动插件到这…</source>
        <translation>Plugin hierher ziehen…</translation>
    </message>
    <message>
        <source>插件不支持</source>
        <translation>Plugin nicht unterstützt</translation>
    </message>
    <message>
        <source>插件丢失</source>
        <translation>Plugin fehlt</translation>
    </message>
</context>
<context>
    <name>DeckBoard</name>
    <message>
        <source>Frame</source>
        <translation>Frame</translation>
    </message>
</context>
<context>
    <name>DeviceControlItem</name>
    <message>
        <source>复制</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>DialBoard</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>DialComboGuideDialog</name>
    <message>
        <source>组合操作引导</source>
        <translation>Anleitung zur Kombiaktion</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>Überspringen</translation>
    </message>
    <message>
        <source>添加并配置组合操作功能</source>
        <translation>Kombiaktion hinzufügen und einrichten</translation>
    </message>
    <message>
        <source>打开 Tavelo Studio，把「组合操作」插件拖到 Dial 空白按键，绑定 CW（顺时针）、CCW（逆时针）对应的功能。</source>
        <translation>Öffnen Sie Tavelo Studio, ziehen Sie das Plugin „Kombiaktion“ auf eine leere Dial-Taste und weisen Sie CW (im Uhrzeigersinn) und CCW (gegen den Uhrzeigersinn) Funktionen zu.</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>硬件触发组合操作</source>
        <translation>Durch Hardware ausgelöste Kombiaktion</translation>
    </message>
    <message>
        <source>长按已绑定的按键，同时顺时针转旋钮触发「CW 热键」，逆时针转触发「CCW 热键」。</source>
        <translation>Halten Sie die zugewiesene Taste und drehen Sie den Drehknopf im Uhrzeigersinn für das „CW-Tastenkürzel“ oder gegen den Uhrzeigersinn für das „CCW-Tastenkürzel“.</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Fertig</translation>
    </message>
</context>
<context>
    <name>DialDevice</name>
    <message>
        <source>MainWindow</source>
        <translation>MainWindow</translation>
    </message>
</context>
<context>
    <name>DialLabelWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>拖动插件到这…</source>
        <translation>Plugin hierher ziehen…</translation>
    </message>
</context>
<context>
    <name>DialSystemHotkeyEditor</name>
    <message>
        <source>按/轻按：</source>
        <translation>Drücken/Tippen:</translation>
    </message>
    <message>
        <source>旋转CW：</source>
        <translation>Im Uhrzeigersinn drehen:</translation>
    </message>
    <message>
        <source>旋转CCW：</source>
        <translation>Gegen den Uhrzeigersinn drehen:</translation>
    </message>
    <message>
        <source>按压旋转CW：</source>
        <translation>Drücken und im Uhrzeigersinn drehen:</translation>
    </message>
    <message>
        <source>按压旋转CCW：</source>
        <translation>Drücken und gegen den Uhrzeigersinn drehen:</translation>
    </message>
</context>
<context>
    <name>EditTextDialog</name>
    <message>
        <source>保存您的预设文件</source>
        <translation>Profil speichern</translation>
    </message>
    <message>
        <source>最多不可超过20个字符，已超出限定字数</source>
        <translation>Höchstens 20 Zeichen; die Grenze ist überschritten</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>Error</name>
    <message>
        <source>网络异常，请稍后重试</source>
        <translation>Netzwerkfehler, bitte später erneut versuchen</translation>
    </message>
    <message>
        <source>用户名或密码错误</source>
        <translation>Falscher Benutzername oder falsches Passwort</translation>
    </message>
    <message>
        <source>验证码不正确</source>
        <translation>Falscher Bestätigungscode</translation>
    </message>
    <message>
        <source>您的邮箱未被注册过，请先注册</source>
        <translation>Diese E-Mail-Adresse ist nicht registriert, bitte registrieren Sie sich zuerst</translation>
    </message>
    <message>
        <source>您的手机号码未被注册过，请先注册</source>
        <translation>Diese Telefonnummer ist nicht registriert, bitte registrieren Sie sich zuerst</translation>
    </message>
    <message>
        <source>您的手机号码已被注册过</source>
        <translation>Diese Telefonnummer ist bereits registriert</translation>
    </message>
    <message>
        <source>您的邮箱已被注册过</source>
        <translation>Diese E-Mail-Adresse ist bereits registriert</translation>
    </message>
    <message>
        <source>手机号格式不正确，请输入11位手机号</source>
        <translation>Ungültige Telefonnummer, bitte geben Sie eine 11-stellige Nummer ein</translation>
    </message>
    <message>
        <source>邮箱格式输入不正确</source>
        <translation>Ungültige E-Mail-Adresse</translation>
    </message>
    <message>
        <source>验证码格式不对,请输入6位数的验证码</source>
        <translation>Ungültiger Bestätigungscode, bitte geben Sie den 6-stelligen Code ein</translation>
    </message>
    <message>
        <source>密码格式输入错误，要求为：英文字母、数字、字符组合</source>
        <translation>Ungültiges Passwortformat: Verwenden Sie eine Kombination aus Buchstaben, Ziffern und Zeichen</translation>
    </message>
    <message>
        <source>未知错误码: %1</source>
        <translation>Unbekannter Fehlercode: %1</translation>
    </message>
</context>
<context>
    <name>Filter</name>
    <message>
        <source>来源：</source>
        <translation>Quelle:</translation>
    </message>
    <message>
        <source>过滤器：</source>
        <translation>Filter:</translation>
    </message>
</context>
<context>
    <name>FontEditorClass</name>
    <message>
        <source>FontEditor</source>
        <translation>FontEditor</translation>
    </message>
    <message>
        <source>显示标题</source>
        <translation>Titel anzeigen</translation>
    </message>
    <message>
        <source>底部对齐</source>
        <translation>Unten</translation>
    </message>
    <message>
        <source>居中对齐</source>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>顶部对齐</source>
        <translation>Oben</translation>
    </message>
</context>
<context>
    <name>GuideDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
</context>
<context>
    <name>IconLibraryWindow</name>
    <message>
        <source>删除图标包</source>
        <translation>Symbolpaket löschen</translation>
    </message>
    <message>
        <source>确定要删除图标包“%1”吗？</source>
        <translation>Symbolpaket „%1“ löschen?</translation>
    </message>
    <message>
        <source>图标库</source>
        <translation>Symbolbibliothek</translation>
    </message>
    <message>
        <source>搜索图标</source>
        <translation>Symbole suchen</translation>
    </message>
    <message>
        <source>正在加载图标</source>
        <translation>Symbole werden geladen</translation>
    </message>
    <message>
        <source>未找到内容</source>
        <translation>Nichts gefunden</translation>
    </message>
    <message>
        <source>获取图标包</source>
        <translation>Symbolpakete holen</translation>
    </message>
</context>
<context>
    <name>InputDialogImpl</name>
    <message>
        <source>重命名你的预设文件</source>
        <translation>Profil umbenennen</translation>
    </message>
    <message>
        <source>保存您的预设文件</source>
        <translation>Profil speichern</translation>
    </message>
    <message>
        <source>请输入预设名</source>
        <translation>Profilnamen eingeben</translation>
    </message>
    <message>
        <source>最多不可超过40个字符，已超出限定字数</source>
        <translation>Höchstens 40 Zeichen; die Grenze ist überschritten</translation>
    </message>
</context>
<context>
    <name>ItemBeanButtonEditor</name>
    <message>
        <source>双击可换图标，支持多种格式</source>
        <translation>Doppelklicken, um das Symbol zu ändern; viele Formate werden unterstützt</translation>
    </message>
    <message>
        <source>图标</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>选择本地文件</source>
        <translation>Lokale Datei auswählen</translation>
    </message>
    <message>
        <source>打开图标库</source>
        <translation>Symbolbibliothek öffnen</translation>
    </message>
    <message>
        <source>重置为默认</source>
        <translation>Auf Standard zurücksetzen</translation>
    </message>
</context>
<context>
    <name>ItemBeanClass</name>
    <message>
        <source>复制</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>ItemBeanView</name>
    <message>
        <source>ItemBean</source>
        <translation>ItemBean</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>移至文件夹</source>
        <translation>In Ordner verschieben</translation>
    </message>
    <message>
        <source>移至多项操作</source>
        <translation>In Mehrfachaktion verschieben</translation>
    </message>
</context>
<context>
    <name>KevraKeyWidget</name>
    <message>
        <source>KevraKey</source>
        <translation>KevraKey</translation>
    </message>
</context>
<context>
    <name>KevraRingWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>TX1</source>
        <translation>TX1</translation>
    </message>
    <message>
        <source>TX2</source>
        <translation>TX2</translation>
    </message>
</context>
<context>
    <name>KevraTalkWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>LumoraWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>灯：</source>
        <translation>Licht:</translation>
    </message>
    <message>
        <source>值：</source>
        <translation>Wert:</translation>
    </message>
    <message>
        <source>亮度：</source>
        <translation>Helligkeit:</translation>
    </message>
    <message>
        <source>色温：</source>
        <translation>Farbtemperatur:</translation>
    </message>
    <message>
        <source>步长：</source>
        <translation>Schritt:</translation>
    </message>
    <message>
        <source>颜色：</source>
        <translation>Farbe:</translation>
    </message>
    <message>
        <source>光效：</source>
        <translation>Effekt:</translation>
    </message>
    <message>
        <source>Group:</source>
        <translation>Gruppe:</translation>
    </message>
    <message>
        <source>Light:</source>
        <translation>Licht:</translation>
    </message>
</context>
<context>
    <name>MediaSource</name>
    <message>
        <source>来源：</source>
        <translation>Quelle:</translation>
    </message>
    <message>
        <source>操作：</source>
        <translation>Aktion:</translation>
    </message>
    <message>
        <source>播放/暂停</source>
        <translation>Wiedergabe/Pause</translation>
    </message>
    <message>
        <source>播放/停止</source>
        <translation>Wiedergabe/Stopp</translation>
    </message>
    <message>
        <source>播放/从头播放</source>
        <translation>Wiedergabe / Von vorn</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>媒体播放时间显示</source>
        <translation>Anzeige der Wiedergabezeit</translation>
    </message>
    <message>
        <source>播放时：</source>
        <translation>Während der Wiedergabe:</translation>
    </message>
    <message>
        <source>仅显示来源名称</source>
        <translation>Nur Quellennamen anzeigen</translation>
    </message>
    <message>
        <source>显示正计时</source>
        <translation>Verstrichene Zeit anzeigen</translation>
    </message>
    <message>
        <source>显示倒计时</source>
        <translation>Restzeit anzeigen</translation>
    </message>
</context>
<context>
    <name>MenuItemWidget</name>
    <message>
        <source>已连接</source>
        <translation>Verbunden</translation>
    </message>
</context>
<context>
    <name>MultiActionListWidget</name>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Entf</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>从右侧拖一个操作并将其放在此处。</source>
        <translation>Ziehen Sie eine Aktion von rechts hierher.</translation>
    </message>
</context>
<context>
    <name>MultiAndChildActionEditorClass</name>
    <message>
        <source>内容：</source>
        <translation>Inhalt:</translation>
    </message>
    <message>
        <source>个操作</source>
        <translation>Aktionen</translation>
    </message>
</context>
<context>
    <name>NaviGotoEditor</name>
    <message>
        <source>页码：</source>
        <translation>Seite:</translation>
    </message>
</context>
<context>
    <name>NaviSwitchEditor</name>
    <message>
        <source>配置文件：</source>
        <translation>Profil:</translation>
    </message>
</context>
<context>
    <name>OpenAccessibilityWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Tavelo Studio需要访问辅助功能才能正常启用热键功能。</source>
        <translation>Tavelo Studio benötigt Zugriff auf die Bedienungshilfen, um Tastenkürzel zu aktivieren.</translation>
    </message>
    <message>
        <source>打开系统偏好设置</source>
        <translation>Systemeinstellungen öffnen</translation>
    </message>
</context>
<context>
    <name>PathActionEditor</name>
    <message>
        <source>应用/文件：</source>
        <translation>Programm/Datei:</translation>
    </message>
</context>
<context>
    <name>PlaySettingsMenu</name>
    <message>
        <source>玩法设置</source>
        <translation>Spieleinstellungen</translation>
    </message>
</context>
<context>
    <name>PlaySettingsMenuV2</name>
    <message>
        <source>玩法设置</source>
        <translation>Spieleinstellungen</translation>
    </message>
</context>
<context>
    <name>PluginJsManager</name>
    <message>
        <source>Select File</source>
        <translation>Datei auswählen</translation>
    </message>
</context>
<context>
    <name>PluginListTab</name>
    <message>
        <source>按键</source>
        <translation>Taste</translation>
    </message>
    <message>
        <source>旋钮</source>
        <translation>Drehknopf</translation>
    </message>
</context>
<context>
    <name>PluginTranslations</name>
    <message>
        <source>IP地址</source>
        <translation>IP-Adresse</translation>
    </message>
    <message>
        <source>验证</source>
        <translation>Prüfen</translation>
    </message>
    <message>
        <source>扫描局域网</source>
        <translation>LAN durchsuchen</translation>
    </message>
    <message>
        <source>连接</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>扫描中</source>
        <translation>Suche läuft</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>验证中</source>
        <translation>Wird geprüft</translation>
    </message>
    <message>
        <source>切换</source>
        <translation>Wechseln</translation>
    </message>
    <message>
        <source>高</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>低</source>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>上一页</source>
        <translation>Vorherige Seite</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>Nächste Seite</translation>
    </message>
    <message>
        <source>音量 -</source>
        <translation>Lautstärke -</translation>
    </message>
    <message>
        <source>音量 +</source>
        <translation>Lautstärke +</translation>
    </message>
    <message>
        <source>忙碌模式</source>
        <translation>Beschäftigt-Modus</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>未找到设备。</source>
        <translation>Keine Geräte gefunden.</translation>
    </message>
    <message>
        <source>该IP下没有设备。</source>
        <translation>Kein Gerät unter dieser IP.</translation>
    </message>
</context>
<context>
    <name>PluginWidget</name>
    <message>
        <source>%1（启动失败）</source>
        <translation>%1 (Start fehlgeschlagen)</translation>
    </message>
    <message>
        <source>启动失败：%1</source>
        <translation>Start fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>App</translation>
    </message>
    <message>
        <source>Tavelo</source>
        <translation>Tavelo</translation>
    </message>
    <message>
        <source>1.0.1</source>
        <translation>1.0.1</translation>
    </message>
    <message>
        <source>选择插件</source>
        <translation>Plugin auswählen</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>调试模式</source>
        <translation>Debug-Modus</translation>
    </message>
    <message>
        <source>加载</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>重新加载插件</source>
        <translation>Plugin neu laden</translation>
    </message>
    <message>
        <source>查看日志</source>
        <translation>Protokoll ansehen</translation>
    </message>
    <message>
        <source>删除选中的插件：%1？</source>
        <translation>Ausgewähltes Plugin löschen: %1?</translation>
    </message>
    <message>
        <source>插件重新加载失败</source>
        <translation>Plugin konnte nicht neu geladen werden</translation>
    </message>
    <message>
        <source>请先开启调试模式</source>
        <translation>Bitte schalten Sie zuerst den Debug-Modus ein</translation>
    </message>
    <message>
        <source>未找到该插件的日志文件</source>
        <translation>Keine Protokolldatei für dieses Plugin gefunden</translation>
    </message>
    <message>
        <source>开启调试模式需要重启程序，是否立即重启？</source>
        <translation>Zum Einschalten des Debug-Modus ist ein Neustart nötig. Jetzt neu starten?</translation>
    </message>
    <message>
        <source>取消调试模式需要重启程序，是否立即重启？</source>
        <translation>Zum Ausschalten des Debug-Modus ist ein Neustart nötig. Jetzt neu starten?</translation>
    </message>
    <message>
        <source>重启程序失败</source>
        <translation>Anwendung konnte nicht neu gestartet werden</translation>
    </message>
</context>
<context>
    <name>PluginWidgetTip</name>
    <message>
        <source>请启动 %1</source>
        <translation>Bitte starten Sie %1</translation>
    </message>
</context>
<context>
    <name>ProductCardWidget</name>
    <message>
        <source>立即查看</source>
        <translation>Jetzt ansehen</translation>
    </message>
</context>
<context>
    <name>Profile</name>
    <message>
        <source>配置文件：</source>
        <translation>Profil:</translation>
    </message>
</context>
<context>
    <name>ProfileCompenent</name>
    <message>
        <source>文件名称</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>修改图标</source>
        <translation>Symbol ändern</translation>
    </message>
</context>
<context>
    <name>ProfileCreateDialog</name>
    <message>
        <source>导入配置</source>
        <translation>Profil importieren</translation>
    </message>
    <message>
        <source>tdProfile (*.taveloDeckProfile *.zip)</source>
        <translation>tdProfile (*.taveloDeckProfile *.zip)</translation>
    </message>
    <message>
        <source>预设文件</source>
        <translation>Profil</translation>
    </message>
</context>
<context>
    <name>ProfileListWidget</name>
    <message>
        <source>预设文件</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>导出配置</source>
        <translation>Profil exportieren</translation>
    </message>
    <message>
        <source>tdProfile (*.taveloDeckProfile)</source>
        <translation>tdProfile (*.taveloDeckProfile)</translation>
    </message>
</context>
<context>
    <name>ProfileManager</name>
    <message>
        <source>-副本</source>
        <translation>-Kopie</translation>
    </message>
</context>
<context>
    <name>ProfileWidget</name>
    <message>
        <source>删除</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>多语言翻译导出</source>
        <translation>Mehrsprachige Übersetzung exportieren</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>tdProfile (*.taveloDeckProfile *.zip *.taveloDeckProfilePack)</source>
        <translation>tdProfile (*.taveloDeckProfile *.zip *.taveloDeckProfilePack)</translation>
    </message>
    <message>
        <source>删除选中的%1？</source>
        <translation>Ausgewähltes %1 löschen?</translation>
    </message>
    <message>
        <source>删除选中的%1个预设文件？</source>
        <translation>Die %1 ausgewählten Profile löschen?</translation>
    </message>
    <message>
        <source>无</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>其它...</source>
        <translation>Sonstiges...</translation>
    </message>
    <message>
        <source>选择应用</source>
        <translation>Programm auswählen</translation>
    </message>
    <message>
        <source>Application (*.desktop)</source>
        <translation>Programm (*.desktop)</translation>
    </message>
    <message>
        <source>已存在跟该应用关联的预设文件,请重新选择</source>
        <translation>Für dieses Programm ist bereits ein Profil verknüpft, bitte wählen Sie ein anderes</translation>
    </message>
    <message>
        <source>默认预设文件</source>
        <translation>Standardprofil</translation>
    </message>
    <message>
        <source>您已将预设文件</source>
        <translation>Sie haben das Profil</translation>
    </message>
    <message>
        <source>设为默认预设文件</source>
        <translation>Als Standardprofil festlegen</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>当前预设的语言:</source>
        <translation>Sprache des aktuellen Profils:</translation>
    </message>
    <message>
        <source>从服务器读取翻译表失败:%1</source>
        <translation>Übersetzungstabelle konnte nicht vom Server gelesen werden: %1</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>应用程序</source>
        <translation>Programme</translation>
    </message>
    <message>
        <source>将此文件设置为默认预设文件</source>
        <translation>Dieses Profil als Standardprofil festlegen</translation>
    </message>
    <message>
        <source>如果您尚未设置特定应用程序的预设文件，则将会显示此预设文件。</source>
        <translation>Dieses Profil wird angezeigt, wenn Sie für ein bestimmtes Programm kein Profil eingerichtet haben.</translation>
    </message>
    <message>
        <source>请从左侧列表选择一个预设文件</source>
        <translation>Bitte wählen Sie links ein Profil aus</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;#&quot; style=&quot;color:#00FFE6; text-decoration:underline;&quot;&gt;配置教程&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;#&quot; style=&quot;color:#00FFE6; text-decoration:underline;&quot;&gt;Anleitung zur Einrichtung&lt;/a&gt;</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>Chinesisch (vereinfacht)</translation>
    </message>
    <message>
        <source>繁体中文</source>
        <translation>Chinesisch (traditionell)</translation>
    </message>
    <message>
        <source>英语</source>
        <translation>Englisch</translation>
    </message>
    <message>
        <source>日文</source>
        <translation>Japanisch</translation>
    </message>
    <message>
        <source>德文</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>葡萄牙语</source>
        <translation>Portugiesisch</translation>
    </message>
    <message>
        <source>西班牙语</source>
        <translation>Spanisch</translation>
    </message>
    <message>
        <source>韩语</source>
        <translation>Koreanisch</translation>
    </message>
    <message>
        <source>找不到预设的文件夹</source>
        <translation>der Ordner des Profils wurde nicht gefunden</translation>
    </message>
    <message>
        <source>无法保存翻译表 %1。请检查预设的文件夹是否可以写入、磁盘是否已满，然后再导出一次。</source>
        <translation>Die Übersetzungstabelle %1 konnte nicht gespeichert werden. Prüfen Sie, ob sich in den Ordner des Profils schreiben lässt und ob der Datenträger voll ist, und exportieren Sie dann erneut.</translation>
    </message>
    <message>
        <source>请先选择要删除的配置文件。</source>
        <translation>Wählen Sie zuerst die Profile aus, die gelöscht werden sollen.</translation>
    </message>
    <message>
        <source>设备至少要保留一个配置文件，因此不能删除它的最后一个配置文件。</source>
        <translation>Ein Gerät behält mindestens ein Profil, daher kann sein letztes Profil nicht gelöscht werden.</translation>
    </message>
</context>
<context>
    <name>ProgressDialogImpl</name>
    <message>
        <source>下载</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>Tavelo Studio软件更新中</source>
        <translation>Tavelo Studio wird aktualisiert</translation>
    </message>
</context>
<context>
    <name>Q3XWidgetStub</name>
    <message>
        <source>复制</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>QApplication</name>
    <message>
        <source>撤销</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>播放/暂停</source>
        <translation>Wiedergabe/Pause</translation>
    </message>
    <message>
        <source>下一曲</source>
        <translation>Nächster Titel</translation>
    </message>
    <message>
        <source>上一曲</source>
        <translation>Vorheriger Titel</translation>
    </message>
    <message>
        <source>音量+</source>
        <translation>Lautstärke +</translation>
    </message>
    <message>
        <source>音量-</source>
        <translation>Lautstärke -</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>Stumm</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>未知功能</source>
        <translation>Unbekannte Funktion</translation>
    </message>
</context>
<context>
    <name>QCoreApplication</name>
    <message>
        <source>正在上传...</source>
        <translation>Wird hochgeladen...</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>L-</source>
        <translation>L-</translation>
    </message>
    <message>
        <source>R-</source>
        <translation>R-</translation>
    </message>
    <message>
        <source>区分左/右修饰键</source>
        <translation>Linke/rechte Sondertasten unterscheiden</translation>
    </message>
    <message>
        <source>修饰键-仅热键</source>
        <translation>Sondertasten - nur Tastenkürzel</translation>
    </message>
    <message>
        <source>字母数字</source>
        <translation>Alphanumerisch</translation>
    </message>
    <message>
        <source>数字小键盘</source>
        <translation>Ziffernblock</translation>
    </message>
    <message>
        <source>F 键</source>
        <translation>F-Tasten</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>Sonstiges</translation>
    </message>
    <message>
        <source>正在观察键入的按键</source>
        <translation>Eingegebene Tasten werden erfasst</translation>
    </message>
    <message>
        <source>请输入热键进行匹配</source>
        <translation>Tastenkürzel zum Abgleichen eingeben</translation>
    </message>
    <message>
        <source>屏幕亮度+</source>
        <translation>Bildschirmhelligkeit +</translation>
    </message>
    <message>
        <source>屏幕亮度-</source>
        <translation>Bildschirmhelligkeit -</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>.</source>
        <translation>.</translation>
    </message>
    <message>
        <source>/</source>
        <translation>/</translation>
    </message>
    <message>
        <source>;</source>
        <translation>;</translation>
    </message>
    <message>
        <source>=</source>
        <translation>=</translation>
    </message>
    <message>
        <source>[</source>
        <translation>[</translation>
    </message>
    <message>
        <source>\</source>
        <translation>\</translation>
    </message>
    <message>
        <source>]</source>
        <translation>]</translation>
    </message>
    <message>
        <source>`</source>
        <translation>`</translation>
    </message>
    <message>
        <source>左方向</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>右方向</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>上方向</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>下方向</source>
        <translation>Herunter</translation>
    </message>
    <message>
        <source>←</source>
        <translation>←</translation>
    </message>
    <message>
        <source>→</source>
        <translation>→</translation>
    </message>
    <message>
        <source>↑</source>
        <translation>↑</translation>
    </message>
    <message>
        <source>↓</source>
        <translation>↓</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>空格</source>
        <translation>Leertaste</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Leertaste</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>回车</source>
        <translation>Return</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Return</translation>
    </message>
    <message>
        <source>退格</source>
        <translation>Rücktaste</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Rücktaste</translation>
    </message>
    <message>
        <source>Home1</source>
        <translation>Pos1</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>PgUp</source>
        <translation>Bild aufwärts</translation>
    </message>
    <message>
        <source>PgDown</source>
        <translation>Bild abwärts</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>Entf</translation>
    </message>
    <message>
        <source>Ins</source>
        <translation>Ins</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>打印机</source>
        <translation>Drucker</translation>
    </message>
    <message>
        <source>执行</source>
        <translation>Ausführen</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>⇧</source>
        <translation>⇧</translation>
    </message>
    <message>
        <source>⌃</source>
        <translation>⌃</translation>
    </message>
    <message>
        <source>⌥</source>
        <translation>⌥</translation>
    </message>
    <message>
        <source>⌘</source>
        <translation>⌘</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Num Lock</source>
        <translation>Num Lock</translation>
    </message>
    <message>
        <source>Scroll Lock</source>
        <translation>Scroll Lock</translation>
    </message>
    <message>
        <source>Caps Lock</source>
        <translation>Caps Lock</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>NumPad 0</source>
        <translation>Ziffernblock 0</translation>
    </message>
    <message>
        <source>NumPad 1</source>
        <translation>Ziffernblock 1</translation>
    </message>
    <message>
        <source>NumPad 2</source>
        <translation>Ziffernblock 2</translation>
    </message>
    <message>
        <source>NumPad 3</source>
        <translation>Ziffernblock 3</translation>
    </message>
    <message>
        <source>NumPad 4</source>
        <translation>Ziffernblock 4</translation>
    </message>
    <message>
        <source>NumPad 5</source>
        <translation>Ziffernblock 5</translation>
    </message>
    <message>
        <source>NumPad 6</source>
        <translation>Ziffernblock 6</translation>
    </message>
    <message>
        <source>NumPad 7</source>
        <translation>Ziffernblock 7</translation>
    </message>
    <message>
        <source>NumPad 8</source>
        <translation>Ziffernblock 8</translation>
    </message>
    <message>
        <source>NumPad 9</source>
        <translation>Ziffernblock 9</translation>
    </message>
    <message>
        <source>NumPad *</source>
        <translation>Ziffernblock *</translation>
    </message>
    <message>
        <source>NumPad +</source>
        <translation>Ziffernblock +</translation>
    </message>
    <message>
        <source>NumPad -</source>
        <translation>Ziffernblock -</translation>
    </message>
    <message>
        <source>NumPad .</source>
        <translation>Ziffernblock .</translation>
    </message>
    <message>
        <source>NumPad /</source>
        <translation>Ziffernblock /</translation>
    </message>
    <message>
        <source>NumPad =</source>
        <translation>NumPad =</translation>
    </message>
    <message>
        <source>NumPad 回车</source>
        <translation>Ziffernblock Enter</translation>
    </message>
    <message>
        <source>NumPad Enter</source>
        <translation>Ziffernblock Enter</translation>
    </message>
    <message>
        <source>NumPad 清除</source>
        <translation>Ziffernblock Löschen</translation>
    </message>
    <message>
        <source>NumPad Clear</source>
        <translation>Ziffernblock Löschen</translation>
    </message>
    <message>
        <source>鼠标左键</source>
        <translation>Linke Maustaste</translation>
    </message>
    <message>
        <source>鼠标中键</source>
        <translation>Mittlere Maustaste</translation>
    </message>
    <message>
        <source>鼠标右键</source>
        <translation>Rechte Maustaste</translation>
    </message>
    <message>
        <source>鼠标滚轮上</source>
        <translation>Aufwärtsrollen des Mausrads</translation>
    </message>
    <message>
        <source>鼠标滚轮下</source>
        <translation>Abwärtsrollen des Mausrads</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>tdProfile (*.taveloDeckProfile)</source>
        <translation>tdProfile (*.taveloDeckProfile)</translation>
    </message>
    <message>
        <source>请选择是否要替换此操作?</source>
        <translation>Diese Aktion ersetzen?</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>不再询问.</source>
        <translation>Nicht mehr fragen.</translation>
    </message>
    <message>
        <source>视窗</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>背景设置</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>输出</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>昵称</source>
        <translation>Spitzname</translation>
    </message>
    <message>
        <source> 该插件已存在,不用安装</source>
        <translation> Dieses Plug-in ist bereits installiert.</translation>
    </message>
    <message>
        <source> 下载失败,请重试</source>
        <translation> Download fehlgeschlagen, bitte erneut versuchen.</translation>
    </message>
    <message>
        <source> 已安装完成,请返回主页功能操作区查看</source>
        <translation> Installiert. Sie finden es bei den Aktionen im Hauptfenster.</translation>
    </message>
    <message>
        <source> 已安装完成,请返回主页查看配置文件</source>
        <translation> Installiert. Sie finden das Profil im Hauptfenster.</translation>
    </message>
    <message>
        <source> 已安装完成,请返回主页修改自定义按键图标</source>
        <translation> Installiert. Wählen Sie die Tastensymbole im Hauptfenster.</translation>
    </message>
    <message>
        <source> 需要更高版本的软件支持，请更新至最新版本后再试。</source>
        <translation> Dafür ist eine neuere Version der Software nötig. Bitte aktualisieren und erneut versuchen.</translation>
    </message>
    <message>
        <source> 安装失败,请重新安装</source>
        <translation> Installation fehlgeschlagen, bitte erneut installieren.</translation>
    </message>
</context>
<context>
    <name>Record</name>
    <message>
        <source>长按：</source>
        <translation>Lange drücken:</translation>
    </message>
</context>
<context>
    <name>RecordPause</name>
    <message>
        <source>未开始录制，无法暂停录制</source>
        <translation>Die Aufnahme läuft nicht, sie kann nicht pausiert werden</translation>
    </message>
</context>
<context>
    <name>ReplayBufferSave</name>
    <message>
        <source>未开始缓存回放，不能保存回放</source>
        <translation>Der Wiederholungspuffer läuft nicht, die Wiederholung kann nicht gespeichert werden</translation>
    </message>
</context>
<context>
    <name>Scene</name>
    <message>
        <source>场景：</source>
        <translation>Szene:</translation>
    </message>
    <message>
        <source>目标：</source>
        <translation>Ziel:</translation>
    </message>
</context>
<context>
    <name>SceneCollection</name>
    <message>
        <source>场景集合：</source>
        <translation>Szenensammlung:</translation>
    </message>
</context>
<context>
    <name>SceneTransition</name>
    <message>
        <source>转场特效：</source>
        <translation>Übergang:</translation>
    </message>
    <message>
        <source>时长(ms)：</source>
        <translation>Dauer (ms):</translation>
    </message>
    <message>
        <source>保持一致</source>
        <translation>Unverändert lassen</translation>
    </message>
</context>
<context>
    <name>ScreenSaverDlg</name>
    <message>
        <source>显示按键</source>
        <translation>Tasten anzeigen</translation>
    </message>
    <message>
        <source>隐藏按键</source>
        <translation>Tasten ausblenden</translation>
    </message>
    <message>
        <source>宽度对齐</source>
        <translation>An Breite anpassen</translation>
    </message>
    <message>
        <source>高度对齐</source>
        <translation>An Höhe anpassen</translation>
    </message>
    <message>
        <source>重置图像</source>
        <translation>Bild zurücksetzen</translation>
    </message>
    <message>
        <source>本地图像</source>
        <translation>Lokales Bild</translation>
    </message>
    <message>
        <source>设置图像</source>
        <translation>Bild festlegen</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>图像 (*.png *.jpg *.jpeg)</source>
        <translation>Bilder (*.png *.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>无法读取该图像文件。</source>
        <translation>Diese Bilddatei kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>屏保图像保存失败。</source>
        <translation>Bildschirmschonerbild konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>屏保已成功设置，将在电脑锁定时自动显示。</source>
        <translation>Der Bildschirmschoner ist eingerichtet und wird angezeigt, wenn der Computer gesperrt ist.</translation>
    </message>
</context>
<context>
    <name>SearchCompenent</name>
    <message>
        <source>搜索应用程序</source>
        <translation>Programme suchen</translation>
    </message>
</context>
<context>
    <name>SettingDialog</name>
    <message>
        <source>偏好设置</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>开启中，请稍等…</source>
        <translation>Wird eingeschaltet, bitte warten…</translation>
    </message>
    <message>
        <source>关闭中，请稍等…</source>
        <translation>Wird ausgeschaltet, bitte warten…</translation>
    </message>
    <message>
        <source>请求超时</source>
        <translation>Zeitüberschreitung der Anfrage</translation>
    </message>
    <message>
        <source>已开启 Agent 状态同步</source>
        <translation>Agent-Statussynchronisierung ist eingeschaltet</translation>
    </message>
    <message>
        <source>Agent 状态同步开启失败</source>
        <translation>Agent-Statussynchronisierung konnte nicht eingeschaltet werden</translation>
    </message>
    <message>
        <source>Agent 状态同步关闭失败</source>
        <translation>Agent-Statussynchronisierung konnte nicht ausgeschaltet werden</translation>
    </message>
    <message>
        <source>更新固件</source>
        <translation>Firmware aktualisieren</translation>
    </message>
    <message>
        <source>下载中</source>
        <translation>Wird heruntergeladen</translation>
    </message>
    <message>
        <source>请先断开再删除</source>
        <translation>Bitte trennen Sie es vor dem Entfernen</translation>
    </message>
    <message>
        <source>是否要删除此设备？</source>
        <translation>Dieses Gerät entfernen?</translation>
    </message>
    <message>
        <source>与设备关联的配置文件将被删除。</source>
        <translation>Die mit dem Gerät verknüpften Profile werden gelöscht.</translation>
    </message>
</context>
<context>
    <name>SettingDialogClass</name>
    <message>
        <source>上传日志文件</source>
        <translation>Protokolldatei hochladen</translation>
    </message>
    <message>
        <source>偏好设置</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>通用</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>预设文件</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>插件</source>
        <translation>Plugins</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>软件版本：</source>
        <translation>Softwareversion:</translation>
    </message>
    <message>
        <source>检测更新</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>语言设置：</source>
        <translation>Sprache:</translation>
    </message>
    <message>
        <source>开机设置：</source>
        <translation>Systemstart:</translation>
    </message>
    <message>
        <source>开机启动</source>
        <translation>Beim Anmelden starten</translation>
    </message>
    <message>
        <source>日志文件：</source>
        <translation>Protokolldateien:</translation>
    </message>
    <message>
        <source>打开日志文件夹</source>
        <translation>Protokollordner öffnen</translation>
    </message>
    <message>
        <source>预设设置：</source>
        <translation>Profileinstellungen:</translation>
    </message>
    <message>
        <source>预设切换提示</source>
        <translation>Hinweis zum Profilwechsel</translation>
    </message>
    <message>
        <source>Agent 状态同步：</source>
        <translation>Agent-Statussynchronisierung:</translation>
    </message>
    <message>
        <source>允许 Tavelo Studio 获取您现有 Agent 工作状态</source>
        <translation>Tavelo Studio erlauben, den Arbeitsstatus Ihres Agents abzurufen</translation>
    </message>
    <message>
        <source>用户协议：</source>
        <translation>Nutzungsvereinbarung:</translation>
    </message>
    <message>
        <source>隐私政策：</source>
        <translation>Datenschutzerklärung:</translation>
    </message>
    <message>
        <source>点击查看</source>
        <translation>Zum Ansehen klicken</translation>
    </message>
    <message>
        <source>设备命名：</source>
        <translation>Gerätename:</translation>
    </message>
    <message>
        <source>亮度：</source>
        <translation>Helligkeit:</translation>
    </message>
    <message>
        <source>设备型号：</source>
        <translation>Gerätemodell:</translation>
    </message>
    <message>
        <source>未检测到设备</source>
        <translation>Kein Gerät erkannt</translation>
    </message>
    <message>
        <source>序列号：</source>
        <translation>Seriennummer:</translation>
    </message>
    <message>
        <source>固件版本：</source>
        <translation>Firmwareversion:</translation>
    </message>
    <message>
        <source>更新固件1</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>更新固件</source>
        <translation>Firmware aktualisieren</translation>
    </message>
    <message>
        <source>硬件版本：</source>
        <translation>Hardwareversion:</translation>
    </message>
    <message>
        <source>触感反馈：</source>
        <translation>Haptisches Feedback:</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>Einschalten</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>休眠时间：</source>
        <translation>Ruhezeit:</translation>
    </message>
    <message>
        <source>1小时</source>
        <translation>1 Stunde</translation>
    </message>
    <message>
        <source>2小时</source>
        <translation>2 Stunden</translation>
    </message>
    <message>
        <source>3小时</source>
        <translation>3 Stunden</translation>
    </message>
    <message>
        <source>4小时</source>
        <translation>4 Stunden</translation>
    </message>
    <message>
        <source>灯效模式：</source>
        <translation>Lichtmodus:</translation>
    </message>
    <message>
        <source>全亮模式</source>
        <translation>Immer an</translation>
    </message>
    <message>
        <source>全灭模式</source>
        <translation>Alles aus</translation>
    </message>
    <message>
        <source>工作模式</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>距离休眠还剩：</source>
        <translation>Zeit bis zum Ruhezustand:</translation>
    </message>
    <message>
        <source>5分钟</source>
        <translation>5 Minuten</translation>
    </message>
    <message>
        <source>15分钟</source>
        <translation>15 Minuten</translation>
    </message>
    <message>
        <source>30分钟</source>
        <translation>30 Minuten</translation>
    </message>
    <message>
        <source>从不</source>
        <translation>Nie</translation>
    </message>
    <message>
        <source>设为「工作模式」后，设备灯效将随 Agent 状态变化。
需在「通用」页开启 Agent 状态同步。</source>
        <translation>Im „Arbeitsmodus“ folgt die Beleuchtung des Geräts dem Agent-Status.
Schalten Sie auf der Seite „Allgemein“ die Agent-Statussynchronisierung ein.</translation>
    </message>
    <message>
        <source>灯效亮度：</source>
        <translation>Lichthelligkeit:</translation>
    </message>
    <message>
        <source>降噪模式：</source>
        <translation>Rauschunterdrückung:</translation>
    </message>
    <message>
        <source>开</source>
        <translation>An</translation>
    </message>
    <message>
        <source>关</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>设置屏保</source>
        <translation>Bildschirmschoner festlegen</translation>
    </message>
    <message>
        <source>（分辨率：1220*708）</source>
        <translation>(Auflösung: 1220*708)</translation>
    </message>
    <message>
        <source>唤醒预设弹窗（Beta）：</source>
        <translation>Profil-Pop-up beim Aufwecken (Beta):</translation>
    </message>
    <message>
        <source>开启：按视窗按钮，唤醒预设弹窗，选择切换不同预设文件。 
关闭：按视窗按钮，直接切换视窗预览样式。</source>
        <translation>An: Drücken der Fenstertaste öffnet das Profil-Pop-up zum Wechseln des Profils.
Aus: Drücken der Fenstertaste wechselt direkt den Vorschaustil des Fensters.</translation>
    </message>
    <message>
        <source>旋钮聚焦：</source>
        <translation>Drehknopf-Fokus:</translation>
    </message>
    <message>
        <source>开启：触发旋钮时，切换到旋钮，停止后3秒恢复到之前的视窗模式。
关闭：触发旋钮时，不改变视窗模式。</source>
        <translation>An: Beim Bedienen eines Drehknopfs wechselt das Fenster zum Drehknopf und kehrt 3 Sekunden danach zum vorherigen Modus zurück.
Aus: Das Bedienen eines Drehknopfs ändert den Fenstermodus nicht.</translation>
    </message>
    <message>
        <source>全局字体设置：</source>
        <translation>Globale Schrift:</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;键：&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Taste:&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>应用2</source>
        <translation>Übernehmen</translation>
    </message>
</context>
<context>
    <name>SettingsController</name>
    <message>
        <source>开启中，请稍等…</source>
        <translation>Wird eingeschaltet, bitte warten…</translation>
    </message>
    <message>
        <source>关闭中，请稍等…</source>
        <translation>Wird ausgeschaltet, bitte warten…</translation>
    </message>
</context>
<context>
    <name>SettingsScreenSaverDialog</name>
    <message>
        <source>无法读取该图片</source>
        <translation>Dieses Bild kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>图片保存失败，请重试</source>
        <translation>Bild konnte nicht gespeichert werden, bitte erneut versuchen</translation>
    </message>
</context>
<context>
    <name>SettingsUI</name>
    <message>
        <source>通用</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>预设</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>插件</source>
        <translation>Plugins</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>软件版本</source>
        <translation>Softwareversion</translation>
    </message>
    <message>
        <source>检测更新</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>语言设置</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>简体中文</source>
        <translation>简体中文</translation>
    </message>
    <message>
        <source>繁体中文</source>
        <translation>繁體中文</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>日本語</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>Português</source>
        <translation>Português</translation>
    </message>
    <message>
        <source>Español</source>
        <translation>Español</translation>
    </message>
    <message>
        <source>한국어</source>
        <translation>한국어</translation>
    </message>
    <message>
        <source>开机启动</source>
        <translation>Beim Anmelden starten</translation>
    </message>
    <message>
        <source>日志文件</source>
        <translation>Protokolldateien</translation>
    </message>
    <message>
        <source>查看日志</source>
        <translation>Protokoll ansehen</translation>
    </message>
    <message>
        <source>上传日志</source>
        <translation>Protokoll hochladen</translation>
    </message>
    <message>
        <source>正在上传...</source>
        <translation>Wird hochgeladen...</translation>
    </message>
    <message>
        <source>正在检测...</source>
        <translation>Wird geprüft...</translation>
    </message>
    <message>
        <source>预设切换提示</source>
        <translation>Hinweis zum Profilwechsel</translation>
    </message>
    <message>
        <source>隐藏菜单栏图标</source>
        <translation>Menüleistensymbol ausblenden</translation>
    </message>
    <message>
        <source>Agent 状态同步</source>
        <translation>Agent-Statussynchronisierung</translation>
    </message>
    <message>
        <source>允许 Tavelo Studio 获取您现有 Agent 工作状态</source>
        <translation>Tavelo Studio erlauben, den Arbeitsstatus Ihres Agents abzurufen</translation>
    </message>
    <message>
        <source>麦克风输入</source>
        <translation>Mikrofoneingang</translation>
    </message>
    <message>
        <source>点击选择</source>
        <translation>Zum Auswählen klicken</translation>
    </message>
    <message>
        <source>效果预览</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>Standard wiederherstellen</translation>
    </message>
    <message>
        <source>按键标题</source>
        <translation>Tastentitel</translation>
    </message>
    <message>
        <source>字号大小</source>
        <translation>Schriftgröße</translation>
    </message>
    <message>
        <source>字体颜色</source>
        <translation>Schriftfarbe</translation>
    </message>
    <message>
        <source>标题位置</source>
        <translation>Titelposition</translation>
    </message>
    <message>
        <source>用户协议</source>
        <translation>Nutzungsvereinbarung</translation>
    </message>
    <message>
        <source>隐私政策</source>
        <translation>Datenschutzerklärung</translation>
    </message>
    <message>
        <source>点击查看</source>
        <translation>Zum Ansehen klicken</translation>
    </message>
    <message>
        <source>设备命名</source>
        <translation>Gerätename</translation>
    </message>
    <message>
        <source>设备型号</source>
        <translation>Gerätemodell</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>TX 序列号</source>
        <translation>TX-Seriennummer</translation>
    </message>
    <message>
        <source>TX1 序列号</source>
        <translation>TX1-Seriennummer</translation>
    </message>
    <message>
        <source>TX2 序列号</source>
        <translation>TX2-Seriennummer</translation>
    </message>
    <message>
        <source>RX 序列号</source>
        <translation>RX-Seriennummer</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>TX 固件版本</source>
        <translation>TX-Firmwareversion</translation>
    </message>
    <message>
        <source>RX 固件版本</source>
        <translation>RX-Firmwareversion</translation>
    </message>
    <message>
        <source>固件升级</source>
        <translation>Firmware-Update</translation>
    </message>
    <message>
        <source>固件版本</source>
        <translation>Firmwareversion</translation>
    </message>
    <message>
        <source>硬件版本</source>
        <translation>Hardwareversion</translation>
    </message>
    <message>
        <source>更新可用</source>
        <translation>Update verfügbar</translation>
    </message>
    <message>
        <source>设备管理</source>
        <translation>Geräteverwaltung</translation>
    </message>
    <message>
        <source>删除设备</source>
        <translation>Gerät entfernen</translation>
    </message>
    <message>
        <source>未检测到设备</source>
        <translation>Kein Gerät erkannt</translation>
    </message>
    <message>
        <source>亮度</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>屏保</source>
        <translation>Bildschirmschoner</translation>
    </message>
    <message>
        <source>设置屏保</source>
        <translation>Bildschirmschoner festlegen</translation>
    </message>
    <message>
        <source>显示按键 / 隐藏按键</source>
        <translation>Tasten anzeigen / Tasten ausblenden</translation>
    </message>
    <message>
        <source>高度对齐</source>
        <translation>An Höhe anpassen</translation>
    </message>
    <message>
        <source>宽度对齐</source>
        <translation>An Breite anpassen</translation>
    </message>
    <message>
        <source>重置图像</source>
        <translation>Bild zurücksetzen</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>选择图片</source>
        <translation>Bild auswählen</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>图像 (*.png *.jpg *.jpeg)</source>
        <translation>Bilder (*.png *.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>屏保已成功设置，将在电脑锁定时自动显示。</source>
        <translation>Der Bildschirmschoner ist eingerichtet und wird angezeigt, wenn der Computer gesperrt ist.</translation>
    </message>
    <message>
        <source>分辨率：1220*708</source>
        <translation>Auflösung: 1220*708</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>视窗 POP 功能 (Beta)</source>
        <translation>Fenster-POP (Beta)</translation>
    </message>
    <message>
        <source>开启：按下视窗唤醒预设弹窗。
关闭：按下视窗切换视窗样式。</source>
        <translation>An: Drücken der Fenstertaste öffnet das Profil-Pop-up.
Aus: Drücken der Fenstertaste wechselt den Fensterstil.</translation>
    </message>
    <message>
        <source>旋钮操作预览</source>
        <translation>Vorschau der Drehknopfaktion</translation>
    </message>
    <message>
        <source>触发旋钮时，视窗会显示旋钮功能，持续3秒。</source>
        <translation>Beim Bedienen eines Drehknopfs zeigt das Fenster 3 Sekunden lang dessen Funktion.</translation>
    </message>
    <message>
        <source>自动待机</source>
        <translation>Automatischer Standby</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Aus</translation>
    </message>
    <message numerus="yes">
        <source>%n 小时</source>
        <translation>
            <numerusform>%n Std.</numerusform>
            <numerusform>%n Std.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 分钟</source>
        <translation>
            <numerusform>%n Min.</numerusform>
            <numerusform>%n Min.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 秒</source>
        <translation>
            <numerusform>%n s</numerusform>
            <numerusform>%n s</numerusform>
        </translation>
    </message>
    <message>
        <source>从不</source>
        <translation>Nie</translation>
    </message>
    <message>
        <source>自动关机</source>
        <translation>Automatisch ausschalten</translation>
    </message>
    <message>
        <source>设备闲置 1 小时后自动关机</source>
        <translation>Nach 1 Stunde Leerlauf ausschalten</translation>
    </message>
    <message>
        <source>降噪模式</source>
        <translation>Rauschunterdrückung</translation>
    </message>
    <message>
        <source>原声</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>普通降噪</source>
        <translation>Normale Rauschunterdrückung</translation>
    </message>
    <message>
        <source>AI降噪</source>
        <translation>KI-Rauschunterdrückung</translation>
    </message>
    <message>
        <source>触感反馈</source>
        <translation>Haptisches Feedback</translation>
    </message>
    <message>
        <source>灯效模式</source>
        <translation>Lichtmodus</translation>
    </message>
    <message>
        <source>设为「工作模式」后，设备灯效将随 Agent 状态变化。 需在「通用」页开启 Agent 状态同步。</source>
        <translation>Im „Arbeitsmodus“ folgt die Beleuchtung des Geräts dem Agent-Status. Schalten Sie auf der Seite „Allgemein“ die Agent-Statussynchronisierung ein.</translation>
    </message>
    <message>
        <source>全亮模式</source>
        <translation>Immer an</translation>
    </message>
    <message>
        <source>全灭模式</source>
        <translation>Alles aus</translation>
    </message>
    <message>
        <source>工作模式</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>灯效亮度</source>
        <translation>Lichthelligkeit</translation>
    </message>
    <message>
        <source>未安装 Agent</source>
        <translation>Agent nicht installiert</translation>
    </message>
    <message>
        <source>未检测到 Agent，请先安装 Agent 后再开启功能。</source>
        <translation>Kein Agent erkannt. Bitte installieren Sie zuerst einen Agent.</translation>
    </message>
    <message>
        <source>请求超时</source>
        <translation>Zeitüberschreitung der Anfrage</translation>
    </message>
    <message>
        <source>Agent 状态同步开启失败</source>
        <translation>Agent-Statussynchronisierung konnte nicht eingeschaltet werden</translation>
    </message>
    <message>
        <source>Agent 状态同步关闭失败</source>
        <translation>Agent-Statussynchronisierung konnte nicht ausgeschaltet werden</translation>
    </message>
</context>
<context>
    <name>SoniraWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>类型：</source>
        <translation>Typ:</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Einstellen</translation>
    </message>
    <message>
        <source>调整</source>
        <translation>Anpassen</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>Stumm</translation>
    </message>
    <message>
        <source>切换监听线路</source>
        <translation>Monitor wechseln</translation>
    </message>
    <message>
        <source>输入：</source>
        <translation>Eingang:</translation>
    </message>
    <message>
        <source>输出：</source>
        <translation>Ausgang:</translation>
    </message>
    <message>
        <source>本地混音</source>
        <translation>Monitor-Mix</translation>
    </message>
    <message>
        <source>直播混音</source>
        <translation>Stream-Mix</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>淡入淡出：</source>
        <translation>Überblendung:</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>0.5 秒</source>
        <translation>0,5 s</translation>
    </message>
    <message>
        <source>1.0 秒</source>
        <translation>1,0 s</translation>
    </message>
    <message>
        <source>1.5 秒</source>
        <translation>1,5 s</translation>
    </message>
    <message>
        <source>2.0 秒</source>
        <translation>2,0 s</translation>
    </message>
    <message>
        <source>2.5 秒</source>
        <translation>2,5 s</translation>
    </message>
    <message>
        <source>3.0 秒</source>
        <translation>3,0 s</translation>
    </message>
    <message>
        <source>音量：</source>
        <translation>Lautstärke:</translation>
    </message>
    <message>
        <source>调整单位：</source>
        <translation>Schrittweite:</translation>
    </message>
</context>
<context>
    <name>SoundPlayEditor</name>
    <message>
        <source>文件：</source>
        <translation>Datei:</translation>
    </message>
    <message>
        <source>选择文件...</source>
        <translation>Datei auswählen...</translation>
    </message>
    <message>
        <source>操作：</source>
        <translation>Aktion:</translation>
    </message>
    <message>
        <source>播放/停止</source>
        <translation>Wiedergabe/Stopp</translation>
    </message>
    <message>
        <source>播放/重启</source>
        <translation>Wiedergabe/Neustart</translation>
    </message>
    <message>
        <source>无淡入淡出</source>
        <translation>Keine Überblendung</translation>
    </message>
    <message>
        <source>淡入</source>
        <translation>Einblenden</translation>
    </message>
    <message>
        <source>淡出</source>
        <translation>Ausblenden</translation>
    </message>
    <message>
        <source>淡入淡出</source>
        <translation>Ein- und ausblenden</translation>
    </message>
    <message>
        <source>音量：</source>
        <translation>Lautstärke:</translation>
    </message>
    <message>
        <source>输出设备：</source>
        <translation>Ausgabegerät:</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
</context>
<context>
    <name>SourceVisibility</name>
    <message>
        <source>场景集合：</source>
        <translation>Szenensammlung:</translation>
    </message>
    <message>
        <source>场景：</source>
        <translation>Szene:</translation>
    </message>
    <message>
        <source>来源：</source>
        <translation>Quelle:</translation>
    </message>
</context>
<context>
    <name>StatusCardDialog</name>
    <message>
        <source>确认</source>
        <translation>Bestätigen</translation>
    </message>
</context>
<context>
    <name>SystemCloseEditor</name>
    <message>
        <source>强制退出</source>
        <translation>Sofort beenden</translation>
    </message>
</context>
<context>
    <name>SystemDialComboEditorClass</name>
    <message>
        <source>旋转CW：</source>
        <translation>Im Uhrzeigersinn drehen:</translation>
    </message>
    <message>
        <source>旋转CCW：</source>
        <translation>Gegen den Uhrzeigersinn drehen:</translation>
    </message>
    <message>
        <source>查看引导</source>
        <translation>Anleitung ansehen</translation>
    </message>
</context>
<context>
    <name>SystemHotkeyEditorClass</name>
    <message>
        <source>Tavelo Studio需要访问辅助功能才能正常启用热键功能。</source>
        <translation>Tavelo Studio benötigt Zugriff auf die Bedienungshilfen, um Tastenkürzel zu aktivieren.</translation>
    </message>
    <message>
        <source>打开系统偏好设置</source>
        <translation>Systemeinstellungen öffnen</translation>
    </message>
    <message>
        <source>热键：</source>
        <translation>Tastenkürzel:</translation>
    </message>
</context>
<context>
    <name>SystemHotkeySwitchEditorClass</name>
    <message>
        <source>热键1：</source>
        <translation>Tastenkürzel 1:</translation>
    </message>
    <message>
        <source>热键2：</source>
        <translation>Tastenkürzel 2:</translation>
    </message>
</context>
<context>
    <name>SystemKnobHotkeyEditorClass</name>
    <message>
        <source>按/轻按：</source>
        <translation>Drücken/Tippen:</translation>
    </message>
    <message>
        <source>旋转CW：</source>
        <translation>Im Uhrzeigersinn drehen:</translation>
    </message>
    <message>
        <source>旋转CCW：</source>
        <translation>Gegen den Uhrzeigersinn drehen:</translation>
    </message>
    <message>
        <source>按压旋转CW：</source>
        <translation>Drücken und im Uhrzeigersinn drehen:</translation>
    </message>
    <message>
        <source>按压旋转CCW：</source>
        <translation>Drücken und gegen den Uhrzeigersinn drehen:</translation>
    </message>
</context>
<context>
    <name>SystemKnobMediaEditorClass</name>
    <message>
        <source>按/轻按：</source>
        <translation>Drücken/Tippen:</translation>
    </message>
    <message>
        <source>旋转：</source>
        <translation>Drehen:</translation>
    </message>
    <message>
        <source>上一曲/下一曲</source>
        <translation>Vorheriger/Nächster Titel</translation>
    </message>
    <message>
        <source>音量-/音量+</source>
        <translation>Lautstärke -/Lautstärke +</translation>
    </message>
</context>
<context>
    <name>SystemMultiMediaEditorClass</name>
    <message>
        <source>上一曲</source>
        <translation>Vorheriger Titel</translation>
    </message>
    <message>
        <source>播放/暂停</source>
        <translation>Wiedergabe/Pause</translation>
    </message>
    <message>
        <source>下一曲</source>
        <translation>Nächster Titel</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>Stumm</translation>
    </message>
    <message>
        <source>音量加</source>
        <translation>Lauter</translation>
    </message>
    <message>
        <source>音量减</source>
        <translation>Leiser</translation>
    </message>
    <message>
        <source>热键：</source>
        <translation>Tastenkürzel:</translation>
    </message>
</context>
<context>
    <name>SystemOpenEditor</name>
    <message>
        <source>所有文件 (*.*)</source>
        <translation>Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>选择文件…</source>
        <translation>Datei auswählen…</translation>
    </message>
</context>
<context>
    <name>SystemSmallWindowsEditor</name>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>图像 (*.jpg *.jpeg *.png *.webp *.bmp *.xpm *.tiff *.icns *.ico *.jfif *.gif)</source>
        <translation>Bilder (*.jpg *.jpeg *.png *.webp *.bmp *.xpm *.tiff *.icns *.ico *.jfif *.gif)</translation>
    </message>
</context>
<context>
    <name>SystemSmallWindowsEditorClass</name>
    <message>
        <source>表盘时间</source>
        <translation>Zifferblatt</translation>
    </message>
    <message>
        <source>日期时间星期</source>
        <translation>Datum, Uhrzeit und Wochentag</translation>
    </message>
    <message>
        <source>时间星期</source>
        <translation>Uhrzeit und Wochentag</translation>
    </message>
    <message>
        <source>时间日期</source>
        <translation>Uhrzeit und Datum</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>纯背景</source>
        <translation>Einfarbiger Hintergrund</translation>
    </message>
    <message>
        <source>旋钮</source>
        <translation>Drehknopf</translation>
    </message>
    <message>
        <source>选择背景图</source>
        <translation>Hintergrundbild auswählen</translation>
    </message>
    <message>
        <source>选择文件…</source>
        <translation>Datei auswählen…</translation>
    </message>
    <message>
        <source>视窗预览</source>
        <translation>Fenstervorschau</translation>
    </message>
    <message>
        <source>请先完成旋钮配置</source>
        <translation>Bitte richten Sie zuerst den Drehknopf ein</translation>
    </message>
</context>
<context>
    <name>SystemTextEditor</name>
    <message>
        <source>从剪切板粘贴</source>
        <translation>Aus der Zwischenablage einfügen</translation>
    </message>
    <message>
        <source>将文本粘贴到当前应用程序</source>
        <translation>Text in das aktuelle Programm einfügen</translation>
    </message>
    <message>
        <source>模拟输入</source>
        <translation>Eingabe simulieren</translation>
    </message>
    <message>
        <source>让文本像手动输入一样出现</source>
        <translation>Text so erscheinen lassen, als würde er von Hand getippt</translation>
    </message>
</context>
<context>
    <name>SystemTextEditorClass</name>
    <message>
        <source>文本：</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>在发出信息后按“回车”键</source>
        <translation>Nach dem Senden des Textes „Return“ drücken</translation>
    </message>
    <message>
        <source>文本模式</source>
        <translation>Textmodus</translation>
    </message>
    <message>
        <source>将文本粘贴到当前应用程序</source>
        <translation>Text in das aktuelle Programm einfügen</translation>
    </message>
</context>
<context>
    <name>SystemWebSiteEditor</name>
    <message>
        <source>URL：</source>
        <translation>URL:</translation>
    </message>
    <message>
        <source>浏览器：</source>
        <translation>Browser:</translation>
    </message>
    <message>
        <source>系统默认浏览器</source>
        <translation>Standardbrowser des Systems</translation>
    </message>
</context>
<context>
    <name>TaveloDeck</name>
    <message>
        <source>正在为当前设备升级固件，本次升级约30秒左右，过程中：</source>
        <translation>Die Firmware dieses Geräts wird aktualisiert. Das dauert etwa 30 Sekunden. Währenddessen:</translation>
    </message>
    <message>
        <source>• 严禁拔除USB连接线</source>
        <translation>• USB-Kabel nicht abziehen</translation>
    </message>
    <message>
        <source>• 禁止电脑进入睡眠模式</source>
        <translation>• Computer nicht in den Ruhezustand versetzen</translation>
    </message>
    <message>
        <source>• 避免使用设备按钮</source>
        <translation>• Tasten des Geräts nicht verwenden</translation>
    </message>
    <message>
        <source>Tavelo Studio</source>
        <translation>Tavelo Studio</translation>
    </message>
    <message>
        <source>文件夹：%1</source>
        <translation>Ordner: %1</translation>
    </message>
    <message>
        <source>无法打开：%1</source>
        <translation>Konnte nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>已连接</source>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>未连接</source>
        <translation>Nicht verbunden</translation>
    </message>
    <message>
        <source>更新固件</source>
        <translation>Firmware aktualisieren</translation>
    </message>
    <message>
        <source>正在为您的设备升级蓝牙固件，请勿关闭蓝牙功能。
升级期间请保持：
• 电脑不进入睡眠或锁屏
• 不操作设备按键
提示：请确保电量充足，且设备与电脑连接稳定。</source>
        <translation>Die Bluetooth-Firmware Ihres Geräts wird aktualisiert. Schalten Sie Bluetooth nicht aus.
Während des Updates:
• Computer nicht in den Ruhezustand versetzen oder sperren
• keine Gerätetasten drücken
Hinweis: Achten Sie auf ausreichenden Akkustand und eine stabile Verbindung zum Computer.</translation>
    </message>
    <message>
        <source>固件升级成功！</source>
        <translation>Firmware erfolgreich aktualisiert!</translation>
    </message>
    <message>
        <source>重启中，请等待</source>
        <translation>Neustart, bitte warten</translation>
    </message>
    <message>
        <source>升级失败 error: %1</source>
        <translation>Update fehlgeschlagen, Fehler: %1</translation>
    </message>
    <message>
        <source>设备已断开连接，升级已取消。</source>
        <translation>Das Gerät wurde getrennt; das Update wurde abgebrochen.</translation>
    </message>
    <message>
        <source>未检测到设备</source>
        <translation>Kein Gerät erkannt</translation>
    </message>
    <message>
        <source>添加蓝牙设备</source>
        <translation>Bluetooth-Gerät hinzufügen</translation>
    </message>
    <message>
        <source>搜索WiFi设备需要定位权限，请在系统设置中开启</source>
        <translation>Die Suche nach WLAN-Geräten benötigt Zugriff auf den Standort; bitte erlauben Sie ihn in den Systemeinstellungen</translation>
    </message>
    <message>
        <source>前往设置</source>
        <translation>Zu den Einstellungen</translation>
    </message>
    <message>
        <source>Random Action</source>
        <translation>Zufällige Aktion</translation>
    </message>
    <message>
        <source>Multi Action</source>
        <translation>Mehrfachaktion</translation>
    </message>
    <message>
        <source>账户</source>
        <translation>Konto</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>注册</source>
        <translation>Registrieren</translation>
    </message>
    <message>
        <source>退出登录</source>
        <translation>Abmelden</translation>
    </message>
    <message>
        <source>已是最新版本，不需要更新</source>
        <translation>Sie haben bereits die neueste Version</translation>
    </message>
    <message>
        <source>发现新固件:
• MCU 版本: %1
• APP 版本: %2

</source>
        <translation>Neue Firmware gefunden:
• MCU-Version: %1
• APP-Version: %2

</translation>
    </message>
    <message>
        <source>发现新 MCU 固件版本: %1

</source>
        <translation>Neue MCU-Firmwareversion gefunden: %1

</translation>
    </message>
    <message>
        <source>发现新 APP 固件版本: %1

</source>
        <translation>Neue APP-Firmwareversion gefunden: %1

</translation>
    </message>
    <message>
        <source>暂无可用升级包，当前已是最新版本</source>
        <translation>Kein Update verfügbar; Sie haben die neueste Version</translation>
    </message>
    <message>
        <source>Tikora 固件升级</source>
        <translation>Tikora-Firmware-Update</translation>
    </message>
    <message>
        <source>正在通过Wi‑Fi为WM415设备升级固件，请勿断开Wi‑Fi及电脑网络。
升级期间请保持：
• 设备持续通电，勿断电、勿操作按键
• 电脑正常运行，不进入睡眠、锁屏或休眠
提示：请确保设备供电稳定、网络连接正常，避免升级中断。</source>
        <translation>Die Firmware des WM415 wird über WLAN aktualisiert. Trennen Sie weder WLAN noch das Netzwerk des Computers.
Während des Updates:
• Gerät mit Strom versorgen und keine Tasten drücken
• Computer eingeschaltet lassen, ohne Ruhezustand, Sperre oder Standby
Hinweis: Sorgen Sie für stabile Stromversorgung und Netzwerkverbindung, damit das Update nicht abbricht.</translation>
    </message>
    <message>
        <source>获取设备信息失败，本次升级终止</source>
        <translation>Geräteinformationen konnten nicht gelesen werden; das Update wurde abgebrochen</translation>
    </message>
    <message>
        <source>升级已开始，设备将自动更新并重启，请耐心等待</source>
        <translation>Das Update hat begonnen. Das Gerät aktualisiert sich und startet neu, bitte warten.</translation>
    </message>
    <message>
        <source>升级启动失败: %1</source>
        <translation>Update konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>网络错误，升级失败: %1</source>
        <translation>Netzwerkfehler, das Update ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>在线设备</source>
        <translation>Online-Geräte</translation>
    </message>
    <message>
        <source>离线设备</source>
        <translation>Offline-Geräte</translation>
    </message>
    <message>
        <source>当前预设为：</source>
        <translation>Aktuelles Profil:</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>从右侧拖入一个操作，
将其放在上方的空按键上。</source>
        <translation>Ziehen Sie eine Aktion von rechts
auf eine leere Taste oben.</translation>
    </message>
    <message>
        <source>选择要配置操作的按键。</source>
        <translation>Wählen Sie die Taste, der Sie eine Aktion zuweisen möchten.</translation>
    </message>
    <message>
        <source>视窗</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>背景设置</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>固件升级进行中，请在升级完成后再切换语言。</source>
        <translation>Ein Firmware-Update läuft. Bitte wechseln Sie die Sprache, wenn das Update abgeschlossen ist.</translation>
    </message>
    <message>
        <source>请重新启动软件以完成语言切换功能！</source>
        <translation>Bitte starten Sie neu, um den Sprachwechsel abzuschließen.</translation>
    </message>
    <message>
        <source>设备离线</source>
        <translation>Gerät offline</translation>
    </message>
    <message>
        <source>准备迁移</source>
        <translation>Migration wird vorbereitet</translation>
    </message>
    <message>
        <source>检测到设备未连接，无法同步设备数据，请连接设备。</source>
        <translation>Das Gerät ist nicht verbunden, seine Daten können nicht synchronisiert werden. Bitte schließen Sie das Gerät an.</translation>
    </message>
    <message>
        <source>添加WiFi设备</source>
        <translation>WLAN-Gerät hinzufügen</translation>
    </message>
    <message>
        <source>或使用USB连接有线设备</source>
        <translation>oder ein kabelgebundenes Gerät über USB anschließen</translation>
    </message>
    <message>
        <source>查看可支持的设备</source>
        <translation>Unterstützte Geräte ansehen</translation>
    </message>
    <message>
        <source>配置文件</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>新建配置文件</source>
        <translation>Neues Profil</translation>
    </message>
    <message>
        <source>编辑配置文件</source>
        <translation>Profil bearbeiten</translation>
    </message>
    <message>
        <source>,请检查返回日志</source>
        <translation>, bitte prüfen Sie das zurückgegebene Protokoll</translation>
    </message>
    <message>
        <source>没收到更新数据,请检查返回日志</source>
        <translation>Keine Updatedaten erhalten, bitte prüfen Sie das zurückgegebene Protokoll</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>探索更多</source>
        <translation>Mehr entdecken</translation>
    </message>
    <message>
        <source>账号</source>
        <translation>Konto</translation>
    </message>
    <message>
        <source>偏好设置</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>应用商店</source>
        <translation>App Store</translation>
    </message>
    <message>
        <source>反馈</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>页码：</source>
        <translation>Seite:</translation>
    </message>
    <message>
        <source>常见问题</source>
        <translation>FAQ</translation>
    </message>
    <message>
        <source>社区论坛</source>
        <translation>Community-Forum</translation>
    </message>
    <message>
        <source>联系创始人</source>
        <translation>Gründer kontaktieren</translation>
    </message>
    <message>
        <source>产品生态</source>
        <translation>Produktwelt</translation>
    </message>
    <message>
        <source>Tavelo Connect</source>
        <translation>Tavelo Connect</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>Überspringen</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>切换你的设备</source>
        <translation>Gerät wechseln</translation>
    </message>
    <message>
        <source>在这里快速切换并管理不同设备</source>
        <translation>Hier wechseln und verwalten Sie Ihre Geräte schnell</translation>
    </message>
    <message>
        <source>预设文件切换</source>
        <translation>Profilwechsel</translation>
    </message>
    <message>
        <source>点击体验!「左右排版预设文件」，创作/办公模式一键切换，效率拉满。</source>
        <translation>Klicken Sie zum Ausprobieren! Mit den &quot;Profilen im Nebeneinander-Layout&quot; wechseln Sie mit einem Klick zwischen Kreativ- und Büromodus.</translation>
    </message>
    <message>
        <source>插件调整</source>
        <translation>Plugins anpassen</translation>
    </message>
    <message>
        <source>右侧插件功能区分类就绪，模块清晰呈现，点击对应功能，即刻解锁高效创作姿势</source>
        <translation>Der Plugin-Bereich rechts ist nach Kategorien geordnet und übersichtlich. Klicken Sie auf eine Funktion, um sofort effizient loszulegen</translation>
    </message>
    <message>
        <source>创建预设文件</source>
        <translation>Profil erstellen</translation>
    </message>
    <message>
        <source>点击「+」号，创建你的Deck智能生态</source>
        <translation>Klicken Sie auf &quot;+&quot;, um Ihr smartes Deck-Setup zu erstellen</translation>
    </message>
    <message>
        <source>· 使用教程</source>
        <translation>· Anleitung</translation>
    </message>
    <message>
        <source>· 麦克风输入</source>
        <translation>· Mikrofoneingang</translation>
    </message>
    <message>
        <source>· 固件升级</source>
        <translation>· Firmware-Update</translation>
    </message>
    <message>
        <source>· 休眠时间</source>
        <translation>· Ruhezeit</translation>
    </message>
    <message>
        <source>· 降噪模式</source>
        <translation>· Rauschunterdrückung</translation>
    </message>
    <message>
        <source>· 灯效模式</source>
        <translation>· Lichtmodus</translation>
    </message>
    <message>
        <source>使用教程</source>
        <translation>Anleitung</translation>
    </message>
    <message>
        <source>灯效模式</source>
        <translation>Lichtmodus</translation>
    </message>
    <message>
        <source>休眠时间</source>
        <translation>Ruhezeit</translation>
    </message>
    <message>
        <source>固件升级</source>
        <translation>Firmware-Update</translation>
    </message>
    <message>
        <source>自动切换预设</source>
        <translation>Profile automatisch wechseln</translation>
    </message>
    <message>
        <source>无法在局域网中查找桌面时钟（%1）。请检查网络连接和防火墙设置。</source>
        <translation>Im lokalen Netzwerk kann nicht nach Tischuhren gesucht werden (%1). Prüfen Sie die Netzwerkverbindung und die Firewall-Einstellungen.</translation>
    </message>
    <message>
        <source>日志上传失败，请检查网络连接后重试。</source>
        <translation>Die Protokolle konnten nicht hochgeladen werden. Prüfen Sie die Netzwerkverbindung und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>无法下载更新。请检查网络连接后重试。</source>
        <translation>Das Update konnte nicht heruntergeladen werden. Prüfen Sie die Internetverbindung und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>无法连接更新服务。请检查网络连接后重试。</source>
        <translation>Der Update-Dienst ist nicht erreichbar. Prüfen Sie die Internetverbindung und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>更新服务暂时无法检查更新。请稍后再试。</source>
        <translation>Der Update-Dienst kann gerade nicht nach Updates suchen. Versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>更新服务没有返回更新信息。请稍后再试。</source>
        <translation>Der Update-Dienst hat keine Update-Informationen gesendet. Versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>请在系统的蓝牙设置中配对设备；配对后的设备会显示在 TaveloDeck 中。</source>
        <translation>Koppeln Sie das Gerät in den Bluetooth-Einstellungen des Systems; ein gekoppeltes Gerät erscheint dann in TaveloDeck.</translation>
    </message>
    <message>
        <source>无法检查更新：%1。请稍后再试。</source>
        <translation>Die Suche nach Updates ist fehlgeschlagen: %1. Versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>预设文件“%1”有 %2 页，而一个预设文件最多 %3 页：只保留了前 %3 页。</source>
        <translation>Das Profil „%1“ hat %2 Seiten, ein Profil fasst aber höchstens %3: nur die ersten %3 Seiten wurden übernommen.</translation>
    </message>
    <message>
        <source>从右侧拖入一个操作，
将其放在上方的空旋钮上。</source>
        <translation>Ziehen Sie eine Aktion von rechts
auf einen leeren Drehknopf oben.</translation>
    </message>
    <message>
        <source>预设文件“%1”有 %2 页：窗口显示其前 %3 页，其余页面仍保存在该预设文件中。</source>
        <translation>Das Profil „%1“ hat %2 Seiten: Das Fenster zeigt die ersten %3; die übrigen Seiten bleiben im Profil gespeichert.</translation>
    </message>
    <message>
        <source>预设文件 %1 超过 %2 页：窗口显示每个预设文件的前 %2 页，其余页面仍保存在该预设文件中。</source>
        <translation>Die Profile %1 haben mehr als %2 Seiten: Das Fenster zeigt von jedem die ersten %2; die übrigen Seiten bleiben in den Profilen gespeichert.</translation>
    </message>
    <message>
        <source>“%1”（%2 页）</source>
        <translation>„%1“ (%2 Seiten)</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>TikoraStrTranslations</name>
    <message>
        <source>正在连接蓝牙设备...</source>
        <translation>Verbindung mit dem Bluetooth-Gerät wird hergestellt...</translation>
    </message>
    <message>
        <source>正在扫描Wi-Fi...</source>
        <translation>WLAN wird gesucht...</translation>
    </message>
    <message>
        <source>正在扫描蓝牙设备...</source>
        <translation>Bluetooth-Geräte werden gesucht...</translation>
    </message>
    <message>
        <source>未知设备</source>
        <translation>Unbekanntes Gerät</translation>
    </message>
    <message>
        <source>无 Wi-Fi 硬件</source>
        <translation>Keine WLAN-Hardware</translation>
    </message>
    <message>
        <source>Wi-Fi 已启用</source>
        <translation>WLAN aktiviert</translation>
    </message>
    <message>
        <source>Wi-Fi 已禁用</source>
        <translation>WLAN deaktiviert</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>正在下载固件包，退出后将终止升级流程，确认退出？</source>
        <translation>Das Firmwarepaket wird heruntergeladen; Schließen bricht das Update ab. Trotzdem schließen?</translation>
    </message>
    <message>
        <source>正在升级固件，现在退出可能会导致升级失败。</source>
        <translation>Die Firmware wird aktualisiert; wird das Fenster jetzt geschlossen, kann das Update fehlschlagen.</translation>
    </message>
    <message>
        <source>确认退出</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>继续升级</source>
        <translation>Update fortsetzen</translation>
    </message>
    <message>
        <source>设备已离线</source>
        <translation>Das Gerät ist offline</translation>
    </message>
    <message>
        <source>更多建议</source>
        <translation>Weitere Vorschläge</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>授权</source>
        <translation>Autorisieren</translation>
    </message>
    <message>
        <source>添加WiFi设备</source>
        <translation>WLAN-Gerät hinzufügen</translation>
    </message>
    <message>
        <source>固件升级</source>
        <translation>Firmware-Update</translation>
    </message>
    <message>
        <source>1. 升级期间请保持软件前台运行，请勿关闭程序或将其切至后台；
2. 全程维持软件与设备处于已连接状态；
3. 升级前请确认设备电量高于30%，保障升级顺利完成；
4. OTA 升级过程中触发返回操作，将会终止本次升级；
5. 升级时TX麦克风与RX接收器距离请勿超过1米，防止信号减弱造成升级失败。</source>
        <translation>1. Lassen Sie die Software während des Updates im Vordergrund laufen. Schließen Sie sie nicht und wechseln Sie nicht in den Hintergrund;
2. Halten Sie Software und Gerät während des gesamten Vorgangs verbunden;
3. Stellen Sie vor dem Update sicher, dass der Akku des Geräts über 30% geladen ist;
4. Ein Zurück während des OTA-Updates bricht das Update ab;
5. Halten Sie das TX-Mikrofon während des Updates höchstens 1 Meter vom RX-Empfänger entfernt, damit ein schwaches Signal das Update nicht scheitern lässt.</translation>
    </message>
    <message>
        <source>未检测到RX接收器连接，请确认RX接收器已正确连接电脑后再试。</source>
        <translation>Kein RX-Empfänger erkannt. Stellen Sie sicher, dass der RX-Empfänger richtig mit dem Computer verbunden ist, und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>TX</source>
        <translation>TX</translation>
    </message>
    <message>
        <source>RX</source>
        <translation>RX</translation>
    </message>
    <message>
        <source>1. Optimize some known issues to improve User Experience.
2. Solve the problem of inconsistent linkage.</source>
        <translation>1. Einige bekannte Probleme wurden behoben, um die Benutzererfahrung zu verbessern.
2. Das Problem der inkonsistenten Verknüpfung wurde behoben.</translation>
    </message>
    <message>
        <source>下载中</source>
        <translation>Wird heruntergeladen</translation>
    </message>
    <message>
        <source>为确保升级成功，请不要关闭或切换至后台</source>
        <translation>Damit das Update gelingt, schließen Sie die Software nicht und wechseln Sie nicht in den Hintergrund</translation>
    </message>
    <message>
        <source>升级中</source>
        <translation>Update läuft</translation>
    </message>
    <message>
        <source>升级失败</source>
        <translation>Update fehlgeschlagen</translation>
    </message>
    <message>
        <source>升级失败: %1</source>
        <translation>Update fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>网络异常，请检查电脑网络连接后重试。</source>
        <translation>Netzwerkfehler. Prüfen Sie die Netzwerkverbindung des Computers und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>TX and RX</source>
        <translation>TX und RX</translation>
    </message>
    <message>
        <source>TX升级中，请勿断开连接…（共 4 步，第 3 步）</source>
        <translation>TX wird aktualisiert. Nicht trennen… (Schritt 3 von 4)</translation>
    </message>
    <message>
        <source>RX升级中，请勿断开连接…（共 4 步，第 4 步）</source>
        <translation>RX wird aktualisiert. Nicht trennen… (Schritt 4 von 4)</translation>
    </message>
    <message>
        <source>正在下载TX固件</source>
        <translation>TX-Firmware wird heruntergeladen</translation>
    </message>
    <message>
        <source>TX固件下载中…（共 4 步，第 1 步）</source>
        <translation>TX-Firmware wird heruntergeladen… (Schritt 1 von 4)</translation>
    </message>
    <message>
        <source>正在下载RX固件</source>
        <translation>RX-Firmware wird heruntergeladen</translation>
    </message>
    <message>
        <source>RX固件下载中…（共 4 步，第 2 步）</source>
        <translation>RX-Firmware wird heruntergeladen… (Schritt 2 von 4)</translation>
    </message>
    <message>
        <source>RX固件下载失败</source>
        <translation>RX-Firmware konnte nicht heruntergeladen werden</translation>
    </message>
    <message>
        <source>TX固件下载失败</source>
        <translation>TX-Firmware konnte nicht heruntergeladen werden</translation>
    </message>
    <message>
        <source>升级超时,请保持设备连接稳定后重新尝试。</source>
        <translation>Zeitüberschreitung beim Update. Sorgen Sie für eine stabile Geräteverbindung und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>未检测到设备连接,请确认设备已正确连接电脑后再试。</source>
        <translation>Keine Geräteverbindung erkannt. Stellen Sie sicher, dass das Gerät richtig mit dem Computer verbunden ist, und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>1. 升级期间请保持软件前台运行，请勿关闭程序或将其切至后台；
2. 全程维持软件与设备处于已连接状态；
3. 升级前请确认设备电量高于30%，保障升级顺利完成；
4. 在升级过程中，请不要插拔 USB，否则会升级失败</source>
        <translation>1. Lassen Sie die Software während des Updates im Vordergrund laufen. Schließen Sie sie nicht und wechseln Sie nicht in den Hintergrund;
2. Halten Sie Software und Gerät während des gesamten Vorgangs verbunden;
3. Stellen Sie vor dem Update sicher, dass der Akku des Geräts über 30% geladen ist;
4. Stecken Sie während des Updates das USB-Kabel weder ein noch aus, sonst schlägt das Update fehl.</translation>
    </message>
    <message>
        <source>固件</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>%1 已是最新版本</source>
        <translation>%1 ist auf dem neuesten Stand</translation>
    </message>
    <message>
        <source>设备已离线，升级失败</source>
        <translation>Gerät offline. Update fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Restarting, please wait</source>
        <translation>Neustart, bitte warten</translation>
    </message>
    <message>
        <source>已是最新版本</source>
        <translation>Aktuell</translation>
    </message>
    <message>
        <source>Updating Bluetooth firmware for your %1 device, please do not turn off Bluetooth.
During the update please keep:
• Computer not entering sleep or lock screen
• Do not operate device buttons
Tip: Please ensure sufficient battery and stable connection.</source>
        <translation>Die Bluetooth-Firmware Ihres Geräts %1 wird aktualisiert; schalten Sie Bluetooth nicht aus.
Während des Updates:
• Computer nicht in den Ruhezustand oder die Bildschirmsperre versetzen
• Keine Gerätetasten bedienen
Tipp: Achten Sie auf ausreichend Akku und eine stabile Verbindung.</translation>
    </message>
    <message>
        <source>版本描述</source>
        <translation>Versionsbeschreibung</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>%1 有新版本固件可更新</source>
        <translation>Neue Firmware für %1 verfügbar</translation>
    </message>
    <message>
        <source>升级成功</source>
        <translation>Update erfolgreich</translation>
    </message>
    <message>
        <source>当前固件无法完成升级,请重新尝试；</source>
        <translation>Die aktuelle Firmware konnte nicht aktualisiert werden. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>升级提示</source>
        <translation>Update-Hinweis</translation>
    </message>
    <message>
        <source>设备电量低于30%。请先充电后再尝试升级。</source>
        <translation>Der Akkustand des Geräts liegt unter 30%. Laden Sie das Gerät, bevor Sie es erneut versuchen.</translation>
    </message>
    <message>
        <source>图片文件</source>
        <translation>Bilddateien</translation>
    </message>
    <message>
        <source>MQTT 地址</source>
        <translation>MQTT-Adresse</translation>
    </message>
    <message>
        <source>请输入MQTT 地址</source>
        <translation>MQTT-Adresse eingeben</translation>
    </message>
    <message>
        <source>MQTT 端口</source>
        <translation>MQTT-Port</translation>
    </message>
    <message>
        <source>请输入MQTT 端口</source>
        <translation>MQTT-Port eingeben</translation>
    </message>
    <message>
        <source>用户名</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>可选</source>
        <translation>Optional</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>MQTT 前缀</source>
        <translation>MQTT-Präfix</translation>
    </message>
    <message>
        <source>请输入MQTT 前缀</source>
        <translation>MQTT-Präfix eingeben</translation>
    </message>
    <message>
        <source>HA 自动发现</source>
        <translation>HA-Autoerkennung</translation>
    </message>
    <message>
        <source>开</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>关</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>如何使用？</source>
        <translation>Wie verwenden?</translation>
    </message>
    <message>
        <source>用户ID</source>
        <translation>Benutzer-ID</translation>
    </message>
    <message>
        <source>请输入用户ID</source>
        <translation>Benutzer-ID eingeben</translation>
    </message>
    <message>
        <source>请输入Token</source>
        <translation>Token eingeben</translation>
    </message>
    <message>
        <source>如何获取用户ID？</source>
        <translation>Wie erhalte ich die Benutzer-ID?</translation>
    </message>
    <message>
        <source>用户ID不能为空</source>
        <translation>Die Benutzer-ID darf nicht leer sein</translation>
    </message>
    <message>
        <source>Token不能为空</source>
        <translation>Das Token darf nicht leer sein</translation>
    </message>
    <message>
        <source>请输入用户名</source>
        <translation>Benutzernamen eingeben</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Passwort eingeben</translation>
    </message>
    <message>
        <source>服务器地址</source>
        <translation>Serveradresse</translation>
    </message>
    <message>
        <source>请输入服务器地址</source>
        <translation>Serveradresse eingeben</translation>
    </message>
    <message>
        <source>如何获取账号信息？</source>
        <translation>Wie erhalte ich die Kontodaten?</translation>
    </message>
    <message>
        <source>用户名不能为空</source>
        <translation>Der Benutzername darf nicht leer sein</translation>
    </message>
    <message>
        <source>密码不能为空</source>
        <translation>Das Passwort darf nicht leer sein</translation>
    </message>
    <message>
        <source>服务器地址不能为空</source>
        <translation>Die Serveradresse darf nicht leer sein</translation>
    </message>
    <message>
        <source>url</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>请输入Url</source>
        <translation>URL eingeben</translation>
    </message>
    <message>
        <source>URL不能为空</source>
        <translation>Die URL darf nicht leer sein</translation>
    </message>
    <message>
        <source>选择图片</source>
        <translation>Bild auswählen</translation>
    </message>
    <message>
        <source>时间格式</source>
        <translation>Zeitformat</translation>
    </message>
    <message>
        <source>城市</source>
        <translation>Stadt</translation>
    </message>
    <message>
        <source>API密钥</source>
        <translation>API-Schlüssel</translation>
    </message>
    <message>
        <source>温度</source>
        <translation>Temperatur</translation>
    </message>
    <message>
        <source>湿度</source>
        <translation>Luftfeuchtigkeit</translation>
    </message>
    <message>
        <source>气压</source>
        <translation>Luftdruck</translation>
    </message>
    <message>
        <source>空气质量</source>
        <translation>Luftqualität</translation>
    </message>
    <message>
        <source>专注时长（分钟）</source>
        <translation>Fokuszeit (Minuten)</translation>
    </message>
    <message>
        <source>休息时长（分钟）</source>
        <translation>Pausenzeit (Minuten)</translation>
    </message>
    <message>
        <source>闹钟</source>
        <translation>Wecker</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>重复</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>每天</source>
        <translation>Täglich</translation>
    </message>
    <message>
        <source>工作日</source>
        <translation>Werktags</translation>
    </message>
    <message>
        <source>周末</source>
        <translation>Wochenende</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>周一</source>
        <translation>Mo</translation>
    </message>
    <message>
        <source>周二</source>
        <translation>Di</translation>
    </message>
    <message>
        <source>周三</source>
        <translation>Mi</translation>
    </message>
    <message>
        <source>周四</source>
        <translation>Do</translation>
    </message>
    <message>
        <source>周五</source>
        <translation>Fr</translation>
    </message>
    <message>
        <source>周六</source>
        <translation>Sa</translation>
    </message>
    <message>
        <source>周日</source>
        <translation>So</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>添加闹钟</source>
        <translation>Wecker hinzufügen</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>图片编辑</source>
        <translation>Bildeditor</translation>
    </message>
    <message>
        <source>修改图片</source>
        <translation>Bild bearbeiten</translation>
    </message>
    <message>
        <source>图片预览</source>
        <translation>Bildvorschau</translation>
    </message>
    <message>
        <source>重新上传</source>
        <translation>Erneut hochladen</translation>
    </message>
    <message>
        <source>图片导入</source>
        <translation>Bild importieren</translation>
    </message>
    <message>
        <source>点击或拖拽图片到此处上传，支持拓展名为jpg、png，大小为52*16像素</source>
        <translation>Klicken oder Bild hierher ziehen. Unterstützt .jpg, .png; Größe: 52x16 Pixel</translation>
    </message>
    <message>
        <source>链接导入</source>
        <translation>Link importieren</translation>
    </message>
    <message>
        <source>请输入作品链接</source>
        <translation>Link zum Werk eingeben</translation>
    </message>
    <message>
        <source>如何获取DIY图像作品？</source>
        <translation>Wie erhalte ich DIY-Bildwerke?</translation>
    </message>
    <message>
        <source>上传记录</source>
        <translation>Upload-Verlauf</translation>
    </message>
    <message>
        <source>最多添加 %1 个闹钟</source>
        <translation>Es können höchstens %1 Wecker hinzugefügt werden</translation>
    </message>
    <message>
        <source>点击搜索</source>
        <translation>Zum Suchen klicken</translation>
    </message>
    <message>
        <source>%1 级</source>
        <translation>Stufe %1</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>%1 档</source>
        <translation>Stufe %1</translation>
    </message>
    <message>
        <source>高</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>低</source>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>不翻页</source>
        <translation>Kein Umblättern</translation>
    </message>
    <message>
        <source>连接中...</source>
        <translation>Verbindung wird hergestellt...</translation>
    </message>
    <message>
        <source>没有找到设备</source>
        <translation>Kein Gerät gefunden</translation>
    </message>
    <message>
        <source>请确认设备已开机。如仍无法搜索到设备，</source>
        <translation>Stellen Sie sicher, dass das Gerät eingeschaltet ist. Wird es weiterhin nicht gefunden,</translation>
    </message>
    <message>
        <source>可前往</source>
        <translation>finden Sie im </translation>
    </message>
    <message>
        <source>帮助中心</source>
        <translation>Hilfe-Center</translation>
    </message>
    <message>
        <source>查看完整排查步骤。</source>
        <translation> die vollständigen Schritte zur Fehlerbehebung.</translation>
    </message>
    <message>
        <source>重新搜索</source>
        <translation>Erneut suchen</translation>
    </message>
    <message>
        <source>设备连接</source>
        <translation>Geräteverbindung</translation>
    </message>
    <message>
        <source>设备正在连接Wi-Fi路由器</source>
        <translation>Das Gerät verbindet sich mit dem WLAN-Router</translation>
    </message>
    <message>
        <source>如果进度停留在100%，可以尝试以下步骤：</source>
        <translation>Bleibt der Fortschritt bei 100%, versuchen Sie Folgendes:</translation>
    </message>
    <message>
        <source>1、PWD ERR：Wi-Fi信息有误，请核对名称和密码。</source>
        <translation>1. PWD ERR: Die WLAN-Angaben sind falsch; prüfen Sie Name und Passwort.</translation>
    </message>
    <message>
        <source>2、WEAK：信号弱，请靠近路由器操作。</source>
        <translation>2. WEAK: Das Signal ist schwach; gehen Sie näher an den Router.</translation>
    </message>
    <message>
        <source>仍无法解决？</source>
        <translation>Immer noch nicht gelöst? </translation>
    </message>
    <message>
        <source>点击查看完整排查方案</source>
        <translation>Vollständige Anleitung zur Fehlerbehebung</translation>
    </message>
    <message>
        <source>设备列表</source>
        <translation>Geräteliste</translation>
    </message>
    <message>
        <source>连接</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>设备配网指导</source>
        <translation>Anleitung zur Netzwerkeinrichtung</translation>
    </message>
    <message>
        <source>第一步：请使用附送的电源适配器...</source>
        <translation>Schritt 1: Verwenden Sie das mitgelieferte Netzteil...</translation>
    </message>
    <message>
        <source>第二步：请确保设备已经进入配网状态...</source>
        <translation>Schritt 2: Stellen Sie sicher, dass sich das Gerät im Einrichtungsmodus befindet...</translation>
    </message>
    <message>
        <source>---确保设备在路由器10米范围内...</source>
        <translation>---Das Gerät muss höchstens 10 Meter vom Router entfernt sein...</translation>
    </message>
    <message>
        <source>---检查您的路由器是否正常运行...</source>
        <translation>---Prüfen Sie, ob Ihr Router normal funktioniert...</translation>
    </message>
    <message>
        <source>---检查您的设备是否远离任何会造成干扰的设备...</source>
        <translation>---Halten Sie das Gerät fern von allem, was Störungen verursachen kann...</translation>
    </message>
    <message>
        <source>已进入配对状态，进行配网</source>
        <translation>Das Gerät ist im Kopplungsmodus, Netzwerk einrichten</translation>
    </message>
    <message>
        <source>设备离线</source>
        <translation>Gerät offline</translation>
    </message>
    <message>
        <source>请尝试以下操作重新连接设备</source>
        <translation>Versuchen Sie Folgendes, um das Gerät wieder zu verbinden</translation>
    </message>
    <message>
        <source>请将设备接通电源，或将设备断电后重新通电</source>
        <translation>Schließen Sie das Gerät an den Strom an oder trennen Sie es kurz vom Strom</translation>
    </message>
    <message>
        <source>更多离线原因</source>
        <translation>Weitere Gründe für offline</translation>
    </message>
    <message>
        <source>1.请确认路由器/网关已正常接电并连接网络，或尝试重启路由器/网关。</source>
        <translation>1.Stellen Sie sicher, dass Router bzw. Gateway Strom haben und mit dem Netz verbunden sind, oder starten Sie sie neu.</translation>
    </message>
    <message>
        <source>2.如果更换过 Wi-Fi 名称或密码，请重新绑定设备。</source>
        <translation>2.Wenn sich WLAN-Name oder Passwort geändert haben, binden Sie das Gerät erneut.</translation>
    </message>
    <message>
        <source>3.重新绑定设备</source>
        <translation>3.Gerät erneut binden</translation>
    </message>
    <message>
        <source>查看详情</source>
        <translation>Details ansehen</translation>
    </message>
    <message>
        <source>若仍无法解决</source>
        <translation>Wenn das nicht hilft</translation>
    </message>
    <message>
        <source>请查看</source>
        <translation>lesen Sie die</translation>
    </message>
    <message>
        <source>常见问题</source>
        <translation>häufigen Fragen</translation>
    </message>
    <message>
        <source>请开启蓝牙</source>
        <translation>Bitte Bluetooth einschalten</translation>
    </message>
    <message>
        <source>以便于查找附近的蓝牙设备</source>
        <translation>damit Bluetooth-Geräte in der Nähe gefunden werden können</translation>
    </message>
    <message>
        <source>立即开启</source>
        <translation>Jetzt einschalten</translation>
    </message>
    <message>
        <source>请开启Wi-Fi</source>
        <translation>Bitte WLAN einschalten</translation>
    </message>
    <message>
        <source>以便于对设备Wi-Fi配网</source>
        <translation>damit das WLAN des Geräts eingerichtet werden kann</translation>
    </message>
    <message>
        <source>请开启位置</source>
        <translation>Bitte Ortungsdienste einschalten</translation>
    </message>
    <message>
        <source>以便于查找附近的 Wi-Fi 设备</source>
        <translation>damit WLAN-Geräte in der Nähe gefunden werden können</translation>
    </message>
    <message>
        <source>无法扫描蓝牙设备</source>
        <translation>Bluetooth-Geräte können nicht gesucht werden</translation>
    </message>
    <message>
        <source>当前电脑未配备蓝牙硬件，因此无法发现或连接 Tikora 时钟等蓝牙设备。

解决方法：
购买一个 USB 蓝牙 5.0 适配器。
插入电脑 USB 接口并安装驱动（多数即插即用）。
重启 TaveloDeck 后重试。</source>
        <translation>Dieser Computer hat keine Bluetooth-Hardware, daher können Bluetooth-Geräte wie die Tikora-Uhr weder gefunden noch verbunden werden.

Abhilfe:
Kaufen Sie einen USB-Bluetooth-5.0-Adapter.
Stecken Sie ihn in einen USB-Anschluss und installieren Sie den Treiber (meist Plug-and-Play).
Starten Sie TaveloDeck neu und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>配网受限</source>
        <translation>Netzwerkeinrichtung eingeschränkt</translation>
    </message>
    <message>
        <source>当前电脑未连接Wi-Fi，无法自动配网
请在已连接2.4Gz Wi-Fi的设备上运行本软件</source>
        <translation>Dieser Computer ist nicht mit einem WLAN verbunden, das Netzwerk kann nicht automatisch eingerichtet werden
Führen Sie diese Software auf einem Gerät aus, das mit 2,4-GHz-WLAN verbunden ist</translation>
    </message>
    <message>
        <source>自动搜寻设备中....</source>
        <translation>Geräte werden gesucht....</translation>
    </message>
    <message>
        <source>请尽量靠近要添加的设备</source>
        <translation>Bleiben Sie möglichst nah am hinzuzufügenden Gerät</translation>
    </message>
    <message>
        <source>Wi-Fi 配置</source>
        <translation>WLAN-Konfiguration</translation>
    </message>
    <message>
        <source>设置 Wi-Fi</source>
        <translation>WLAN einrichten</translation>
    </message>
    <message>
        <source>Wi-Fi 名称</source>
        <translation>WLAN-Name</translation>
    </message>
    <message>
        <source>Wi-Fi 密码</source>
        <translation>WLAN-Passwort</translation>
    </message>
    <message>
        <source>请选择 Wi-Fi</source>
        <translation>WLAN auswählen</translation>
    </message>
    <message>
        <source>请输入 Wi-Fi 密码</source>
        <translation>WLAN-Passwort eingeben</translation>
    </message>
    <message>
        <source>设备只支持 2.4GHz Wi-Fi，已为你过滤掉 5GHz Wi-Fi</source>
        <translation>Das Gerät unterstützt nur 2,4-GHz-WLAN; 5-GHz-Netze wurden ausgeblendet</translation>
    </message>
    <message>
        <source>Wi-Fi 信息有误，请核对名称和密码</source>
        <translation>Die WLAN-Angaben sind falsch; prüfen Sie Name und Passwort</translation>
    </message>
    <message>
        <source>可用网络</source>
        <translation>Verfügbare Netze</translation>
    </message>
    <message>
        <source>不可用网络</source>
        <translation>Nicht verfügbare Netze</translation>
    </message>
    <message numerus="yes">
        <source>已隐藏%n个 不可用网络</source>
        <translation>
            <numerusform>%n nicht verfügbares Netz ausgeblendet</numerusform>
            <numerusform>%n nicht verfügbare Netze ausgeblendet</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>已显示%n个 不可用网络</source>
        <translation>
            <numerusform>%n nicht verfügbares Netz angezeigt</numerusform>
            <numerusform>%n nicht verfügbare Netze angezeigt</numerusform>
        </translation>
    </message>
    <message>
        <source>显示</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>不显示</source>
        <translation>Ausblenden</translation>
    </message>
    <message>
        <source>时</source>
        <translation>Std.</translation>
    </message>
    <message>
        <source>分</source>
        <translation>Min.</translation>
    </message>
    <message>
        <source>屏幕亮度</source>
        <translation>Bildschirmhelligkeit</translation>
    </message>
    <message>
        <source>音量</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>自动翻页速率</source>
        <translation>Automatisches Umblättern</translation>
    </message>
    <message>
        <source>滚动速率</source>
        <translation>Scrollgeschwindigkeit</translation>
    </message>
    <message>
        <source>时区设置</source>
        <translation>Zeitzone</translation>
    </message>
    <message>
        <source>日期格式</source>
        <translation>Datumsformat</translation>
    </message>
    <message>
        <source>显示星期</source>
        <translation>Wochentag anzeigen</translation>
    </message>
    <message>
        <source>一周第一天</source>
        <translation>Erster Wochentag</translation>
    </message>
    <message>
        <source>低电量自动休眠</source>
        <translation>Ruhezustand bei niedrigem Akkustand</translation>
    </message>
    <message>
        <source>夜间模式</source>
        <translation>Nachtmodus</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>Startzeit</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>Endzeit</translation>
    </message>
    <message>
        <source>开始和结束时间不能相同，请调整后重试</source>
        <translation>Start- und Endzeit dürfen nicht gleich sein. Bitte anpassen und erneut versuchen.</translation>
    </message>
    <message>
        <source>本机信息</source>
        <translation>Geräteinformationen</translation>
    </message>
    <message>
        <source>设备型号</source>
        <translation>Modell</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>固件版本</source>
        <translation>Firmware-Version</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>IP-Adresse</translation>
    </message>
    <message>
        <source>Mac地址</source>
        <translation>MAC-Adresse</translation>
    </message>
    <message>
        <source>Wi-Fi设置</source>
        <translation>WLAN-Einstellungen</translation>
    </message>
    <message>
        <source>重置WiFi</source>
        <translation>WLAN zurücksetzen</translation>
    </message>
    <message>
        <source>未检测到设备</source>
        <translation>Kein Gerät gefunden</translation>
    </message>
    <message>
        <source>小红书粉丝数</source>
        <translation>Xiaohongshu-Follower</translation>
    </message>
    <message>
        <source>Bilibili粉丝数</source>
        <translation>Bilibili-Follower</translation>
    </message>
    <message>
        <source>微博粉丝数</source>
        <translation>Weibo-Follower</translation>
    </message>
    <message>
        <source>抖音粉丝数</source>
        <translation>Douyin-Follower</translation>
    </message>
    <message>
        <source>YouTube粉丝数</source>
        <translation>YouTube-Follower</translation>
    </message>
    <message>
        <source>Instagram粉丝数</source>
        <translation>Instagram-Follower</translation>
    </message>
    <message>
        <source>Facebook粉丝数</source>
        <translation>Facebook-Follower</translation>
    </message>
    <message>
        <source>TikTok粉丝数</source>
        <translation>TikTok-Follower</translation>
    </message>
    <message>
        <source>X粉丝数</source>
        <translation>X-Follower</translation>
    </message>
    <message>
        <source>飞书</source>
        <translation>Feishu</translation>
    </message>
    <message>
        <source>钉钉</source>
        <translation>DingTalk</translation>
    </message>
    <message>
        <source>企业微信</source>
        <translation>WeCom</translation>
    </message>
    <message>
        <source>Google日历</source>
        <translation>Google Kalender</translation>
    </message>
    <message>
        <source>iCloud日历</source>
        <translation>iCloud-Kalender</translation>
    </message>
    <message>
        <source>Outlook</source>
        <translation>Outlook</translation>
    </message>
    <message>
        <source>图像创作</source>
        <translation>Bildgestaltung</translation>
    </message>
    <message>
        <source>MQTT</source>
        <translation>MQTT</translation>
    </message>
    <message>
        <source>世界时间</source>
        <translation>Weltzeit</translation>
    </message>
    <message>
        <source>天气</source>
        <translation>Wetter</translation>
    </message>
    <message>
        <source>记分板</source>
        <translation>Anzeigetafel</translation>
    </message>
    <message>
        <source>秒表</source>
        <translation>Stoppuhr</translation>
    </message>
    <message>
        <source>番茄时钟</source>
        <translation>Pomodoro-Timer</translation>
    </message>
    <message>
        <source>BUSY时钟</source>
        <translation>BUSY-Uhr</translation>
    </message>
    <message>
        <source>拾音灯</source>
        <translation>Klanglicht</translation>
    </message>
    <message>
        <source>电池电量</source>
        <translation>Akkustand</translation>
    </message>
    <message>
        <source>本地IP</source>
        <translation>Lokale IP</translation>
    </message>
    <message>
        <source>专注</source>
        <translation>Fokus</translation>
    </message>
    <message>
        <source>放松</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>BUSY</source>
        <translation>BUSY</translation>
    </message>
    <message>
        <source>REST</source>
        <translation>REST</translation>
    </message>
    <message>
        <source>永久（每天）</source>
        <translation>Jeden Tag</translation>
    </message>
    <message>
        <source>工作日（周一至周五）</source>
        <translation>Werktage (Mo bis Fr)</translation>
    </message>
    <message>
        <source>非工作日（周六、周日）</source>
        <translation>Wochenende (Sa, So)</translation>
    </message>
    <message>
        <source>一</source>
        <translation>Mo</translation>
    </message>
    <message>
        <source>二</source>
        <translation>Di</translation>
    </message>
    <message>
        <source>三</source>
        <translation>Mi</translation>
    </message>
    <message>
        <source>四</source>
        <translation>Do</translation>
    </message>
    <message>
        <source>五</source>
        <translation>Fr</translation>
    </message>
    <message>
        <source>六</source>
        <translation>Sa</translation>
    </message>
    <message>
        <source>日</source>
        <translation>So</translation>
    </message>
    <message>
        <source>周</source>
        <translation>周</translation>
    </message>
    <message>
        <source>编辑闹钟</source>
        <translation>Wecker bearbeiten</translation>
    </message>
    <message>
        <source>暂无闹钟，点击下方按钮添加</source>
        <translation>Noch kein Wecker; mit der Schaltfläche unten hinzufügen</translation>
    </message>
    <message>
        <source>如何获取Api Key</source>
        <translation>Wie erhalte ich einen Api Key</translation>
    </message>
    <message>
        <source>气温</source>
        <translation>Temperatur</translation>
    </message>
    <message>
        <source>空气质量指数</source>
        <translation>Luftqualitätsindex</translation>
    </message>
    <message>
        <source>城市不能为空</source>
        <translation>Die Stadt darf nicht leer sein</translation>
    </message>
    <message>
        <source>城市搜索</source>
        <translation>Stadtsuche</translation>
    </message>
    <message>
        <source>暂无搜索结果</source>
        <translation>Keine Ergebnisse</translation>
    </message>
    <message>
        <source>请输入城市名称</source>
        <translation>Stadtnamen eingeben</translation>
    </message>
    <message>
        <source>收起</source>
        <translation>Einklappen</translation>
    </message>
    <message>
        <source>只支持2.4GHzWi-Fi</source>
        <translation>Nur 2,4-GHz-WLAN</translation>
    </message>
    <message>
        <source>WM415是2.4GHz设备,无法连接5GHzWi-Fi。我们已为你过滤掉不支持的网络。</source>
        <translation>Der WM415 ist ein 2,4-GHz-Gerät und kann kein 5-GHz-WLAN nutzen. Nicht unterstützte Netze wurden für Sie ausgeblendet.</translation>
    </message>
    <message>
        <source>双频合一</source>
        <translation>Kombiniertes Dualband</translation>
    </message>
    <message>
        <source>如果你的路由器是(2.4G和5G同名)，请在路由器设置里单独开启一个2.4G的网络。</source>
        <translation>Wenn Ihr Router für 2,4 GHz und 5 GHz denselben Namen verwendet, richten Sie in den Router-Einstellungen ein eigenes 2,4-GHz-Netz ein.</translation>
    </message>
    <message>
        <source>查看设置教程</source>
        <translation>Einrichtungsanleitung ansehen</translation>
    </message>
    <message>
        <source>Wi-Fi 名称不能包含控制字符</source>
        <translation>Der WLAN-Name darf keine Steuerzeichen enthalten</translation>
    </message>
    <message>
        <source>Wi-Fi 名称须为 1 到 32 个字节</source>
        <translation>Der WLAN-Name muss 1 bis 32 Byte lang sein</translation>
    </message>
    <message>
        <source>Wi-Fi 密码须为 8 到 63 个英文字母、数字或符号，或 64 位十六进制数</source>
        <translation>Das WLAN-Passwort muss aus 8 bis 63 Buchstaben, Ziffern oder Zeichen oder aus 64 Hexadezimalziffern bestehen</translation>
    </message>
    <message>
        <source>无法找到设备，请确保设备已开启蓝牙并靠近电脑。</source>
        <translation>Das Gerät wurde nicht gefunden. Stellen Sie sicher, dass sein Bluetooth eingeschaltet ist und es sich in der Nähe des Computers befindet.</translation>
    </message>
    <message>
        <source>连接设备失败，请确保设备已开机并靠近电脑后重试。</source>
        <translation>Die Verbindung zum Gerät ist fehlgeschlagen. Stellen Sie sicher, dass es eingeschaltet ist und sich in der Nähe des Computers befindet, und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>无法读取时钟数据文件 %1，时钟的设置暂时无法保存。本次的更改会在该文件可以读取后保存；若在此之前退出程序，这些更改将会丢失。</source>
        <translation>Die Uhrdatendatei %1 kann nicht gelesen werden, daher können die Einstellungen der Uhr jetzt nicht gespeichert werden. Die Änderungen dieser Sitzung werden gespeichert, sobald die Datei gelesen werden kann; wird die Anwendung vorher beendet, gehen sie verloren.</translation>
    </message>
    <message>
        <source>时钟图片文件夹 %1 是符号链接，时钟的设置暂时无法保存。本次的更改会在它恢复为普通文件夹后保存；若在此之前退出程序，这些更改将会丢失。</source>
        <translation>Der Bilderordner der Uhr %1 ist ein symbolischer Link, daher können die Einstellungen der Uhr jetzt nicht gespeichert werden. Die Änderungen dieser Sitzung werden gespeichert, sobald er wieder ein echter Ordner ist; wird die Anwendung vorher beendet, gehen sie verloren.</translation>
    </message>
    <message>
        <source>无法写入 %1，时钟的设置暂时无法保存。本次的更改会在可以写入后保存；若在此之前退出程序，这些更改将会丢失。</source>
        <translation>%1 kann nicht geschrieben werden, daher können die Einstellungen der Uhr jetzt nicht gespeichert werden. Die Änderungen dieser Sitzung werden gespeichert, sobald geschrieben werden kann; wird die Anwendung vorher beendet, gehen sie verloren.</translation>
    </message>
    <message>
        <source>等待保存到时钟数据文件 %1 的更改过多，本次运行中此后的更改将不会被保存。</source>
        <translation>Zu viele Änderungen warten darauf, in der Uhrdatendatei %1 gespeichert zu werden; weitere Änderungen dieser Sitzung werden nicht gespeichert.</translation>
    </message>
    <message>
        <source>本次对时钟的更改无法保存到 %1，已丢失。</source>
        <translation>Die Änderungen dieser Sitzung an der Uhr konnten nicht in %1 gespeichert werden und gehen verloren.</translation>
    </message>
    <message>
        <source>时钟数据将超过 %1 能被读取的大小，时钟的设置暂时无法保存。本次的更改会在数据变小后保存；若在此之前退出程序，这些更改将会丢失。</source>
        <translation>Die Uhrdaten wären größer, als %1 sein darf, um noch gelesen zu werden, daher können die Einstellungen der Uhr jetzt nicht gespeichert werden. Die Änderungen dieser Sitzung werden gespeichert, sobald die Daten kleiner sind; wird die Anwendung vorher beendet, gehen sie verloren.</translation>
    </message>
    <message>
        <source>时钟数据文件已损坏，其原样副本保存在 %1。能读出的时钟设置已保留，其余的会在时钟连接后重新读取。</source>
        <translation>Die Uhrdatendatei war beschädigt; eine unveränderte Kopie liegt unter %1. Die lesbaren Einstellungen der Uhren bleiben erhalten; der Rest wird neu von den Uhren gelesen, sobald sie sich verbinden.</translation>
    </message>
    <message>
        <source>时钟数据文件过大，不是时钟数据，已原样移到 %1。时钟的设置会在时钟连接后重新读取。</source>
        <translation>Die Uhrdatendatei war zu groß für Uhrdaten und wurde unverändert nach %1 verschoben. Die Einstellungen der Uhren werden neu von den Uhren gelesen, sobald sie sich verbinden.</translation>
    </message>
    <message>
        <source>部分时钟图片超出了可载入的大小，本次没有载入；时钟连接后，这里显示的图片以时钟上的为准。未载入图片的文件不会被删除，位于 %1。</source>
        <translation>Einige Bilder der Uhr sind größer, als geladen werden kann, und wurden diesmal nicht geladen; sobald die Uhr verbunden ist, werden hier die Bilder der Uhr gezeigt. Die Dateien der nicht geladenen Bilder werden nicht gelöscht; sie liegen in %1.</translation>
    </message>
    <message>
        <source>无法把 Wi-Fi 设置交给设备:%1</source>
        <translation>Die WLAN-Einstellungen konnten nicht an das Gerät übergeben werden: %1</translation>
    </message>
    <message>
        <source>局域网中有多台设备使用这个序列号，Wi-Fi 设置未发送</source>
        <translation>Mehrere Geräte im lokalen Netzwerk verwenden diese Seriennummer; die WLAN-Einstellungen wurden nicht gesendet</translation>
    </message>
    <message>
        <source>设备不在局域网中，Wi-Fi 设置未发送；请确认设备已开机并联网后重试</source>
        <translation>Das Gerät ist nicht im lokalen Netzwerk, die WLAN-Einstellungen wurden nicht gesendet; stellen Sie sicher, dass es eingeschaltet und online ist, und versuchen Sie es erneut</translation>
    </message>
    <message>
        <source>与设备的蓝牙连接已断开，Wi-Fi 设置未发送；请返回并重新连接设备</source>
        <translation>Die Bluetooth-Verbindung zum Gerät ist getrennt, die WLAN-Einstellungen wurden nicht gesendet; gehen Sie zurück und verbinden Sie das Gerät erneut</translation>
    </message>
    <message>
        <source>设备拒绝了这些设置(代码 %1)</source>
        <translation>Das Gerät hat diese Einstellungen abgelehnt (Code %1)</translation>
    </message>
    <message>
        <source>此 GIF 过大，无法打开，请选择尺寸更小或帧数更少的图片</source>
        <translation>Dieses GIF ist zu groß zum Öffnen. Wählen Sie ein kleineres Bild oder eines mit weniger Einzelbildern.</translation>
    </message>
</context>
<context>
    <name>TimedProgressDialog</name>
    <message>
        <source>正在加载预设文件...</source>
        <translation>Profile werden geladen...</translation>
    </message>
</context>
<context>
    <name>ToastDialogImpl</name>
    <message>
        <source>保存成功</source>
        <translation>Gespeichert</translation>
    </message>
    <message>
        <source>删除成功</source>
        <translation>Gelöscht</translation>
    </message>
    <message>
        <source>导入失败</source>
        <translation>Import fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>TourGuide</name>
    <message>
        <source>新手引导 %1 / 3</source>
        <translation>Erste Schritte %1 / 3</translation>
    </message>
</context>
<context>
    <name>TranslationString</name>
    <message>
        <source>按一下</source>
        <translation>Einmal drücken</translation>
    </message>
    <message>
        <source>连按两下</source>
        <translation>Doppelt drücken</translation>
    </message>
    <message>
        <source>长按</source>
        <translation>Lange drücken</translation>
    </message>
    <message>
        <source>按压旋转CCW</source>
        <translation>Drücken und gegen den Uhrzeigersinn drehen</translation>
    </message>
    <message>
        <source>旋转CCW</source>
        <translation>Gegen den Uhrzeigersinn drehen</translation>
    </message>
    <message>
        <source>按/轻按</source>
        <translation>Drücken/Tippen</translation>
    </message>
    <message>
        <source>旋转CW</source>
        <translation>Im Uhrzeigersinn drehen</translation>
    </message>
    <message>
        <source>按压旋转CW</source>
        <translation>Drücken und im Uhrzeigersinn drehen</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>主界面</source>
        <translation>Hauptfenster</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>TurnletWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>TypeControl</name>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>创建默认预设</source>
        <translation>Standardprofil erstellen</translation>
    </message>
    <message>
        <source>创建一个新的自定义预设文件</source>
        <translation>Neues benutzerdefiniertes Profil erstellen</translation>
    </message>
    <message>
        <source>创建关联预设</source>
        <translation>Verknüpftes Profil erstellen</translation>
    </message>
    <message>
        <source>创建一个预设文件关联已有的应用程序</source>
        <translation>Profil für ein vorhandenes Programm erstellen</translation>
    </message>
    <message>
        <source>导入本地预设</source>
        <translation>Lokales Profil importieren</translation>
    </message>
    <message>
        <source>从电脑本地导入您的预设文件</source>
        <translation>Profil von diesem Computer importieren</translation>
    </message>
</context>
<context>
    <name>TypeWidget</name>
    <message>
        <source>预设文件名字不能为空，请重新输入</source>
        <translation>Der Profilname darf nicht leer sein, bitte geben Sie einen ein</translation>
    </message>
    <message>
        <source>该名称已被占用，请重试</source>
        <translation>Dieser Name ist bereits vergeben, bitte einen anderen wählen</translation>
    </message>
</context>
<context>
    <name>UiStrings</name>
    <message>
        <source>功能类型匹配</source>
        <translation>Passende Funktionsarten</translation>
    </message>
    <message>
        <source>功能类型与设备键位对应</source>
        <translation>Jede Funktionsart passt zu ihren Bedienelementen</translation>
    </message>
    <message>
        <source>旋钮功能，仅支持拖拽至旋钮键位；</source>
        <translation>Drehreglerfunktionen lassen sich nur auf Drehregler ziehen;</translation>
    </message>
    <message>
        <source>按键功能，仅支持拖拽至按键键位。</source>
        <translation>Tastenfunktionen nur auf Tasten.</translation>
    </message>
    <message>
        <source>全新 POP 功能</source>
        <translation>Die neue POP-Funktion</translation>
    </message>
    <message>
        <source>快速切换插件或预设</source>
        <translation>Plug-ins oder Voreinstellungen schnell wechseln</translation>
    </message>
    <message>
        <source>按键唤出弹窗 → 旋钮选择 → 按压旋钮确认</source>
        <translation>Taste drücken öffnet das Pop-up → Drehregler drehen zum Auswählen → Drehregler drücken zum Bestätigen</translation>
    </message>
    <message>
        <source>功能弹窗</source>
        <translation>Funktions-Pop-up</translation>
    </message>
    <message>
        <source>鼠标双击进入设置</source>
        <translation>Doppelklick öffnet die Einstellungen</translation>
    </message>
    <message>
        <source>将插件或预设拖入圆环，即可完成配置</source>
        <translation>Ziehen Sie ein Plug-in oder eine Voreinstellung in den Ring, um sie einzurichten</translation>
    </message>
    <message>
        <source>预设弹窗</source>
        <translation>Voreinstellungs-Pop-up</translation>
    </message>
    <message>
        <source>快速切换预设</source>
        <translation>Voreinstellungen schnell wechseln</translation>
    </message>
    <message>
        <source>按顺序读取当前预设，自动分配至圆环</source>
        <translation>Die aktuellen Voreinstellungen füllen den Ring in ihrer Reihenfolge</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>Überspringen</translation>
    </message>
    <message>
        <source>上一步</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>开始体验</source>
        <translation>Los geht's</translation>
    </message>
    <message>
        <source>锁定麦克风选择</source>
        <translation>Mikrofonauswahl sperren</translation>
    </message>
    <message>
        <source>手动绑定麦克风设备。</source>
        <translation>Ein Mikrofon von Hand festlegen.</translation>
    </message>
    <message>
        <source>开启后，系统更改麦克风时不能选择。</source>
        <translation>Wenn aktiv, ändert ein Mikrofonwechsel des Systems die Auswahl nicht.</translation>
    </message>
    <message>
        <source>未识别到任何输入设备</source>
        <translation>Kein Eingabegerät gefunden</translation>
    </message>
    <message>
        <source>不保存并退出？</source>
        <translation>Ohne Speichern schließen?</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>最近使用图片</source>
        <translation>Zuletzt verwendete Bilder</translation>
    </message>
    <message>
        <source>暂无最近使用图片</source>
        <translation>Keine zuletzt verwendeten Bilder</translation>
    </message>
    <message>
        <source>该应用已有绑定预设</source>
        <translation>Diesem Programm ist bereits ein Profil zugeordnet</translation>
    </message>
    <message>
        <source>已有预设绑定此应用，新建预设将无法自动关联，是否继续创建？</source>
        <translation>Diesem Programm ist bereits ein Profil zugeordnet; ein neues Profil kann nicht automatisch verknüpft werden. Trotzdem erstellen?</translation>
    </message>
    <message>
        <source>鼠标左键</source>
        <translation>Linke Maustaste</translation>
    </message>
    <message>
        <source>鼠标右键</source>
        <translation>Rechte Maustaste</translation>
    </message>
    <message>
        <source>鼠标中键</source>
        <translation>Mittlere Maustaste</translation>
    </message>
    <message>
        <source>滚轮向上</source>
        <translation>Mausrad nach oben</translation>
    </message>
    <message>
        <source>滚轮向下</source>
        <translation>Mausrad nach unten</translation>
    </message>
    <message>
        <source>鼠标侧键前进</source>
        <translation>Maus-Seitentaste vor</translation>
    </message>
    <message>
        <source>鼠标侧键后退</source>
        <translation>Maus-Seitentaste zurück</translation>
    </message>
    <message>
        <source>修饰键</source>
        <translation>Sondertasten</translation>
    </message>
    <message>
        <source>字母</source>
        <translation>Buchstaben</translation>
    </message>
    <message>
        <source>数字符号</source>
        <translation>Ziffern und Zeichen</translation>
    </message>
    <message>
        <source>功能键</source>
        <translation>Funktionstasten</translation>
    </message>
    <message>
        <source>F键</source>
        <translation>F-Tasten</translation>
    </message>
    <message>
        <source>数字小键盘</source>
        <translation>Ziffernblock</translation>
    </message>
    <message>
        <source>鼠标键</source>
        <translation>Maustasten</translation>
    </message>
    <message>
        <source>按下键位或从下方添选</source>
        <translation>Tasten drücken oder unten auswählen</translation>
    </message>
    <message>
        <source>区分左/右修饰键</source>
        <translation>Linke/rechte Sondertasten unterscheiden</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>添选鼠标键位</source>
        <translation>Maustasten hinzufügen</translation>
    </message>
    <message>
        <source>添加键盘键位</source>
        <translation>Tastaturtasten hinzufügen</translation>
    </message>
    <message>
        <source>删除设备</source>
        <translation>Gerät entfernen</translation>
    </message>
    <message>
        <source>隐藏菜单栏图标：</source>
        <translation>Menüleistensymbol ausblenden:</translation>
    </message>
    <message>
        <source>麦克风输入：</source>
        <translation>Mikrofoneingang:</translation>
    </message>
    <message>
        <source>已离线</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>完成里面的动作后，自动返回上一页面</source>
        <translation>Nach Ausführung der Aktionen zur vorherigen Seite zurückkehren</translation>
    </message>
    <message>
        <source>唤醒时显示提示文案</source>
        <translation>Beim Aufwecken einen Hinweis anzeigen</translation>
    </message>
    <message>
        <source>提示：</source>
        <translation>Hinweis:</translation>
    </message>
    <message>
        <source>此功能将按预设顺序自动调用配置，且不支持手动配置</source>
        <translation>Diese Funktion ruft die Konfiguration automatisch in fester Reihenfolge auf und kann nicht manuell konfiguriert werden</translation>
    </message>
    <message>
        <source>点击开始录入键位</source>
        <translation>Klicken, um die Tastenaufnahme zu starten</translation>
    </message>
    <message>
        <source>是否要删除此设备？</source>
        <translation>Dieses Gerät entfernen?</translation>
    </message>
    <message>
        <source>与设备关联的配置文件将被删除。</source>
        <translation>Die mit dem Gerät verknüpften Profile werden gelöscht.</translation>
    </message>
    <message>
        <source>请先断开再删除</source>
        <translation>Bitte trennen Sie es vor dem Entfernen</translation>
    </message>
</context>
<context>
    <name>Wait</name>
    <message>
        <source>正在等待</source>
        <translation>Warten</translation>
    </message>
</context>
<context>
    <name>dailIndicator</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>diallabel</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>main_dial_window</name>
    <message>
        <source>MainWindow</source>
        <translation>MainWindow</translation>
    </message>
</context>
<context>
    <name>updatedlg</name>
    <message>
        <source>现在有新版本的 Tavelo Studio!</source>
        <translation>Eine neue Version von Tavelo Studio ist verfügbar!</translation>
    </message>
    <message>
        <source>软件更新</source>
        <translation>Softwareupdate</translation>
    </message>
    <message>
        <source>Tavelo Studio %1 现在可用 -- 您的当前版本是 %2 . 
是否要立即安装?</source>
        <translation>Tavelo Studio %1 ist jetzt verfügbar -- Ihre aktuelle Version ist %2.
Möchten Sie es jetzt installieren?</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>下载失败,可能是新版本地址异常!</source>
        <translation>Download fehlgeschlagen, die Adresse der neuen Version ist möglicherweise fehlerhaft!</translation>
    </message>
    <message>
        <source>确定要取消升级吗？</source>
        <translation>Das Update abbrechen?</translation>
    </message>
    <message>
        <source>取消后应用将关闭，下次启动仍会提示升级哦～</source>
        <translation>Wenn Sie abbrechen, wird die Anwendung geschlossen; beim nächsten Start werden Sie erneut zum Update aufgefordert.</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>跳过此版本</source>
        <translation>Diese Version überspringen</translation>
    </message>
    <message>
        <source>稍后提示</source>
        <translation>Später erinnern</translation>
    </message>
    <message>
        <source>安装更新</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>查看更新内容</source>
        <translation>Neuerungen anzeigen</translation>
    </message>
    <message>
        <source>下载已拒绝:未加密的 http 地址,且没有校验值</source>
        <translation>Download abgelehnt: eine unverschlüsselte http-Adresse ohne Prüfsumme</translation>
    </message>
    <message>
        <source>下载已拒绝:新版本的地址不被允许</source>
        <translation>Download abgelehnt: Die Adresse der neuen Version ist nicht zulässig</translation>
    </message>
    <message>
        <source>下载已拒绝:更新没有给出有效的校验值</source>
        <translation>Download abgelehnt: Das Update nennt keine gültige Prüfsumme</translation>
    </message>
</context>
<context>
    <name>SearchBox</name>
    <message>
        <source>请输入城市名称</source>
        <translation>Stadtnamen eingeben</translation>
    </message>
</context>
<context>
    <name>SearchResultList</name>
    <message>
        <source>暂无搜索结果</source>
        <translation>Keine Ergebnisse</translation>
    </message>
</context>
<context>
    <name>citysearcher</name>
    <message>
        <source>城市搜索</source>
        <translation>Stadtsuche</translation>
    </message>
</context>
<context>
    <name>AccountDialog</name>
    <message>
        <source>输入验证码</source>
        <translation>Code eingeben</translation>
    </message>
    <message>
        <source>发送验证码</source>
        <translation>Code senden</translation>
    </message>
    <message>
        <source>输入手机号码或者邮箱地址</source>
        <translation>Telefonnummer oder E-Mail-Adresse eingeben</translation>
    </message>
    <message>
        <source>输入密码</source>
        <translation>Passwort eingeben</translation>
    </message>
    <message>
        <source>输入昵称</source>
        <translation>Spitznamen eingeben</translation>
    </message>
    <message>
        <source>确认并登录</source>
        <translation>Bestätigen und anmelden</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>注册</source>
        <translation>Registrieren</translation>
    </message>
    <message>
        <source>忘记密码</source>
        <translation>Passwort vergessen</translation>
    </message>
    <message>
        <source>已有账号？</source>
        <translation>Schon ein Konto?</translation>
    </message>
    <message>
        <source>立即登录</source>
        <translation>Jetzt anmelden</translation>
    </message>
    <message>
        <source>还没有账号？</source>
        <translation>Noch kein Konto?</translation>
    </message>
    <message>
        <source>立即注册</source>
        <translation>Jetzt registrieren</translation>
    </message>
    <message>
        <source>忘记密码？</source>
        <translation>Passwort vergessen?</translation>
    </message>
    <message>
        <source>返回登录</source>
        <translation>Zurück zur Anmeldung</translation>
    </message>
    <message>
        <source>无法在这台电脑上保存账号。请确认磁盘有可用空间、设置文件夹可以写入，然后重试。</source>
        <translation>Das Konto konnte auf diesem Computer nicht gespeichert werden. Prüfen Sie, ob die Festplatte freien Speicher hat und der Einstellungsordner beschreibbar ist, und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>账号服务的地址 %1 被拒绝：只能使用 https 地址，或指向本机（localhost 或回环地址）的 http 地址。</source>
        <translation>Die Adresse des Kontodienstes %1 wurde abgelehnt: Erlaubt ist nur eine https-Adresse oder eine http-Adresse dieses Computers (localhost oder eine Loopback-Adresse).</translation>
    </message>
    <message>
        <source>账号服务的地址 %1 被拒绝：地址中不能包含用户名或密码。</source>
        <translation>Die Adresse des Kontodienstes %1 wurde abgelehnt: Eine Adresse darf keinen Benutzernamen und kein Passwort enthalten.</translation>
    </message>
</context>
<context>
    <name>MarketplaceWidget</name>
    <message>
        <source>探索更多插件、预设文件、图标 </source>
        <translation>Entdecken Sie weitere Plug-ins, Profile und Symbole </translation>
    </message>
    <message>
        <source>反馈</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>点击反馈需求</source>
        <translation>Klicken, um eine Funktion anzufragen</translation>
    </message>
    <message>
        <source>应用市场</source>
        <translation>Marketplace</translation>
    </message>
    <message>
        <source>Popular</source>
        <translation>Beliebt</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>Neueste</translation>
    </message>
    <message>
        <source>A-Z</source>
        <translation>A-Z</translation>
    </message>
    <message>
        <source>Z-A</source>
        <translation>Z-A</translation>
    </message>
    <message>
        <source>插件</source>
        <translation>Plug-ins</translation>
    </message>
    <message>
        <source>预设文件</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>图标</source>
        <translation>Symbole</translation>
    </message>
    <message>
        <source>发现</source>
        <translation>Entdecken</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>排序</source>
        <translation>Sortieren</translation>
    </message>
    <message>
        <source>类别</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>未找到，点击这里提交反馈</source>
        <translation>Nichts gefunden, hier klicken, um Feedback zu senden</translation>
    </message>
    <message>
        <source>产品数据为空, 重新查询. 第</source>
        <translation>Keine Produkte, erneute Abfrage. Versuch </translation>
    </message>
    <message>
        <source>/3次. </source>
        <translation>/3. </translation>
    </message>
    <message>
        <source>全部查询结束</source>
        <translation>Alle Versuche beendet</translation>
    </message>
    <message>
        <source>无法连接应用市场服务（%1）。请检查网络连接，然后点击“刷新”。</source>
        <translation>Der Marktplatz-Dienst ist nicht erreichbar (%1). Prüfen Sie die Netzwerkverbindung und klicken Sie dann auf „Aktualisieren“.</translation>
    </message>
    <message>
        <source>无法连接应用市场服务（%1），正在重试（第 %2 次，共 3 次）...</source>
        <translation>Der Marktplatz-Dienst ist nicht erreichbar (%1). Neuer Versuch (%2 von 3)...</translation>
    </message>
    <message>
        <source>正在读取应用市场的目录...</source>
        <translation>Der Katalog des Marktplatzes wird geladen ...</translation>
    </message>
    <message>
        <source>应用市场服务出错:%1。请稍后点击“刷新”重试。</source>
        <translation>Der Marktplatz-Dienst meldet einen Fehler: %1. Klicken Sie später auf „Aktualisieren“, um es erneut zu versuchen.</translation>
    </message>
    <message>
        <source>应用市场服务出错:%1。正在重试（第 %2 次，共 3 次）...</source>
        <translation>Der Marktplatz-Dienst meldet einen Fehler: %1. Neuer Versuch (%2 von 3)...</translation>
    </message>
</context>
<context>
    <name>PlaceWidget</name>
    <message>
        <source>安装</source>
        <translation>Installieren</translation>
    </message>
    <message>
        <source>下载</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>已安装</source>
        <translation>Installiert</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>安裝中...</source>
        <translation>Wird installiert...</translation>
    </message>
    <message>
        <source>无法安装：应用市场没有返回下载地址。请检查网络连接后重试。</source>
        <translation>konnte nicht installiert werden: Der Marktplatz hat keine Download-Adresse gesendet. Prüfen Sie die Netzwerkverbindung und versuchen Sie es erneut.</translation>
    </message>
</context>
<context>
    <name>SearchLineEdit</name>
    <message>
        <source>搜索插件、预设文件、图标等</source>
        <translation>Plugins, Profile, Symbole und mehr suchen</translation>
    </message>
</context>
<context>
    <name>PlacePluginWidget</name>
    <message>
        <source>应用1</source>
        <translation>App 1</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Tavelo</source>
        <translation>Tavelo</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Beschreibung</translation>
    </message>
</context>
<context>
    <name>PlaceProfileWidget</name>
    <message>
        <source>应用1</source>
        <translation>App 1</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>作者</source>
        <translation>Autor</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Beschreibung</translation>
    </message>
</context>
<context>
    <name>PlaceIconWidget</name>
    <message>
        <source>应用1</source>
        <translation>App 1</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>作者</source>
        <translation>Autor</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Beschreibung</translation>
    </message>
</context>
<context>
    <name>ProductInformationWidget</name>
    <message>
        <source>返回</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>简介：</source>
        <translation>Einführung:</translation>
    </message>
    <message>
        <source>功能描述：</source>
        <translation>Funktionen:</translation>
    </message>
    <message>
        <source>更新日期：</source>
        <translation>Aktualisiert:</translation>
    </message>
    <message>
        <source>版本：</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>附加链接</source>
        <translation>Zusätzlicher Link</translation>
    </message>
</context>
<context>
    <name>StylePreviewTile</name>
    <message>
        <source>预览</source>
        <translation>Vorschau</translation>
    </message>
</context>
<context>
    <name>ActionManager</name>
    <message>
        <source>没有可用的音频输出设备，无法播放声音。请连接扬声器或耳机后重试。</source>
        <translation>Kein Audioausgabegerät verfügbar, der Ton kann nicht abgespielt werden. Schließen Sie Lautsprecher oder Kopfhörer an und versuchen Sie es erneut.</translation>
    </message>
</context>
<context>
    <name>ApiError</name>
    <message>
        <source>Tavelo 云服务拒绝了请求。请稍后再试。</source>
        <translation>Der Tavelo-Clouddienst hat die Anfrage abgelehnt. Versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>Tavelo 云服务拒绝了请求：%1</source>
        <translation>Der Tavelo-Clouddienst hat die Anfrage abgelehnt: %1</translation>
    </message>
    <message>
        <source>Tavelo 云服务返回的应答无法读取。请稍后再试。</source>
        <translation>Der Tavelo-Clouddienst hat eine Antwort gesendet, die nicht gelesen werden konnte. Versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>无法连接 Tavelo 云服务。请检查网络连接后重试。</source>
        <translation>Der Tavelo-Clouddienst ist nicht erreichbar. Prüfen Sie die Internetverbindung und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>有字段为空。请填写所有字段后再保存。</source>
        <translation>Ein Feld ist leer. Füllen Sie alle Felder aus und speichern Sie erneut.</translation>
    </message>
    <message>
        <source>条目无法准备发送。请缩短过长的条目后再保存。</source>
        <translation>Die Einträge konnten nicht zum Senden vorbereitet werden. Kürzen Sie lange Einträge und speichern Sie erneut.</translation>
    </message>
    <message>
        <source>Tavelo 云服务请求失败：%1。请稍后再试。</source>
        <translation>Die Anfrage an den Tavelo-Clouddienst ist fehlgeschlagen: %1. Versuchen Sie es später erneut.</translation>
    </message>
</context>
<context>
    <name>DeviceController</name>
    <message>
        <source>此电脑的蓝牙已关闭。请在系统设置中开启蓝牙，然后重试。</source>
        <translation>Bluetooth ist auf diesem Computer ausgeschaltet. Schalten Sie es in den Systemeinstellungen ein und versuchen Sie es dann erneut.</translation>
    </message>
</context>
<context>
    <name>ReplyFailure</name>
    <message>
        <source>应答无法读取</source>
        <translation>Die Antwort ist nicht lesbar</translation>
    </message>
    <message>
        <source>没有及时应答</source>
        <translation>Keine rechtzeitige Antwort</translation>
    </message>
    <message>
        <source>应答过大</source>
        <translation>Die Antwort ist zu groß</translation>
    </message>
    <message>
        <source>地址不被允许:%1</source>
        <translation>Adresse nicht erlaubt: %1</translation>
    </message>
    <message>
        <source>服务器应答出错(HTTP %1)</source>
        <translation>Der Server antwortete mit einem Fehler (HTTP %1)</translation>
    </message>
    <message>
        <source>连接被拒绝(%1)</source>
        <translation>Verbindung von %1 abgelehnt</translation>
    </message>
    <message>
        <source>找不到主机(%1)</source>
        <translation>Host nicht gefunden: %1</translation>
    </message>
    <message>
        <source>应答前连接已断开</source>
        <translation>Die Verbindung wurde vor einer Antwort getrennt</translation>
    </message>
    <message>
        <source>重定向过多</source>
        <translation>Zu viele Weiterleitungen</translation>
    </message>
    <message>
        <source>无法建立安全连接</source>
        <translation>Es konnte keine sichere Verbindung hergestellt werden</translation>
    </message>
    <message>
        <source>请求已取消</source>
        <translation>Die Anfrage wurde abgebrochen</translation>
    </message>
    <message>
        <source>网络错误(%1)</source>
        <translation>Netzwerkfehler bei %1</translation>
    </message>
    <message>
        <source>应答未完整传完连接就已断开</source>
        <translation>Die Verbindung wurde getrennt, bevor die Antwort vollständig ankam</translation>
    </message>
    <message>
        <source>服务器应答内容未修改(HTTP 304)</source>
        <translation>Der Server antwortete, dass sich nichts geändert hat (HTTP 304)</translation>
    </message>
    <message>
        <source>服务器将请求转到别处(HTTP %1)</source>
        <translation>Der Server leitete die Anfrage anderswohin (HTTP %1)</translation>
    </message>
    <message>
        <source>服务器的应答头过长</source>
        <translation>Die Kopfzeilen der Antwort waren zu lang</translation>
    </message>
    <message>
        <source>服务器发送的数据超出其应答,连接已关闭</source>
        <translation>Der Server sandte mehr, als seine Antworten enthalten; die Verbindung wurde geschlossen</translation>
    </message>
</context>
<context>
    <name>DeviceInfoWidget</name>
    <message>
        <source>无法检查新固件。%1</source>
        <translation>Neue Firmware konnte nicht gesucht werden. %1</translation>
    </message>
</context>
<context>
    <name>DeviceProtocolError</name>
    <message>
        <source>时钟拒绝了请求</source>
        <translation>Die Uhr hat die Anfrage abgelehnt</translation>
    </message>
    <message>
        <source>时钟拒绝了请求:%1</source>
        <translation>Die Uhr hat die Anfrage abgelehnt: %1</translation>
    </message>
    <message>
        <source>时钟拒绝了请求(代码 %1)</source>
        <translation>Die Uhr hat die Anfrage abgelehnt (Code %1)</translation>
    </message>
    <message>
        <source>时钟拒绝了请求(代码 %1):%2</source>
        <translation>Die Uhr hat die Anfrage abgelehnt (Code %1): %2</translation>
    </message>
</context>
<context>
    <name>TikoraLocale</name>
    <message>
        <source>更新服务拒绝了检查(代码 %1)</source>
        <translation>Der Aktualisierungsdienst hat die Prüfung abgelehnt (Code %1)</translation>
    </message>
    <message>
        <source>更新服务拒绝了检查(代码 %1):%2</source>
        <translation>Der Aktualisierungsdienst hat die Prüfung abgelehnt (Code %1): %2</translation>
    </message>
    <message>
        <source>更新服务拒绝了检查:%1</source>
        <translation>Der Aktualisierungsdienst hat die Prüfung abgelehnt: %1</translation>
    </message>
    <message>
        <source>更新服务拒绝了检查。请稍后再试。</source>
        <translation>Der Aktualisierungsdienst hat die Prüfung abgelehnt. Versuchen Sie es später erneut.</translation>
    </message>
</context>
<context>
    <name>PopKeyPanel</name>
    <message>
        <source>功能弹窗不支持这个操作。</source>
        <translation>Das Funktions-Pop-up nimmt diese Aktion nicht an.</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Löschen</translation>
    </message>
</context>
</TS>
