<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>BoardDrop</name>
    <message>
        <source>这台设备还没有配置文件，操作无法放置。请先用“+”创建配置文件，再拖入操作。</source>
        <translation>这台设备还没有配置文件，操作无法放置。请先用“+”创建配置文件，再拖入操作。</translation>
    </message>
    <message>
        <source>操作未能保存到此按键，请重试。</source>
        <translation>操作未能保存到此按键，请重试。</translation>
    </message>
    <message>
        <source>文件夹键和文件夹的返回键保留自己的操作，不能被替换。</source>
        <translation>文件夹键和文件夹的返回键保留自己的操作，不能被替换。</translation>
    </message>
    <message>
        <source>这是一个按键：旋钮的操作不能放在这里。</source>
        <translation>这是一个按键：旋钮的操作不能放在这里。</translation>
    </message>
    <message>
        <source>这是一个旋钮：按键的操作不能放在这里。</source>
        <translation>这是一个旋钮：按键的操作不能放在这里。</translation>
    </message>
    <message>
        <source>这个操作属于另一种控件，不能放在这里。</source>
        <translation>这个操作属于另一种控件，不能放在这里。</translation>
    </message>
    <message>
        <source>这个操作不能放进多项操作。</source>
        <translation>这个操作不能放进多项操作。</translation>
    </message>
    <message>
        <source>这台设备不支持这个操作。</source>
        <translation>这台设备不支持这个操作。</translation>
    </message>
    <message>
        <source>只能在同一个配置文件中交换操作。</source>
        <translation>只能在同一个配置文件中交换操作。</translation>
    </message>
    <message>
        <source>多项操作中的操作只能在同一个多项操作中交换。</source>
        <translation>多项操作中的操作只能在同一个多项操作中交换。</translation>
    </message>
    <message>
        <source>操作所需的文件未能复制，此按键保持不变。请确认磁盘有可用空间。</source>
        <translation>操作所需的文件未能复制，此按键保持不变。请确认磁盘有可用空间。</translation>
    </message>
    <message>
        <source>这里没有可以编辑的操作，未做任何更改。</source>
        <translation>这里没有可以编辑的操作，未做任何更改。</translation>
    </message>
</context>
<context>
    <name>DeckInUseNotice</name>
    <message>
        <source>已被其他应用程序使用</source>
        <translation>已被其他应用程序使用</translation>
    </message>
    <message>
        <source>已连接的设备正被其他应用程序使用，该应用程序退出后即在此连接</source>
        <translation>已连接的设备正被其他应用程序使用，该应用程序退出后即在此连接</translation>
    </message>
</context>
<context>
    <name>ActionDelayEditorClass</name>
    <message>
        <source>延迟：</source>
        <translation>延迟：</translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>跳过</source>
        <translation type="unfinished">跳过</translation>
    </message>
    <message>
        <source>只需要按下视窗按钮，即可显示唤醒预设弹窗。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下一步</source>
        <translation type="unfinished">下一步</translation>
    </message>
    <message>
        <source>使用光标选择您想要执行的操作，并点击它，就可切换预设文件。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>完成</source>
        <translation type="unfinished">完成</translation>
    </message>
</context>
<context>
    <name>AiAgentStateSyncDialog</name>
    <message>
        <source>是否启用 Agent 状态同步？</source>
        <translation>是否启用 Agent 状态同步？</translation>
    </message>
    <message>
        <source>激活此功能，需开启 Agent 状态同步</source>
        <translation>激活此功能，需开启 Agent 状态同步</translation>
    </message>
    <message>
        <source>将 AI 工具的会话状态同步至支持的设备，方便你在设备上查看。
后续可在设置中开关此功能。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>启用后</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>读取会话信息，仅用于设备展示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>所有数据均在本机处理，不会上传至服务器</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>暂不开启</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>开启</source>
        <translation type="unfinished">开启</translation>
    </message>
    <message>
        <source>我已阅读并同意 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>《Tavelo Studio 隐私政策》</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ApplicationWidget</name>
    <message>
        <source>选择应用程序</source>
        <translation>选择应用程序</translation>
    </message>
</context>
<context>
    <name>AudioMixer</name>
    <message>
        <source>类型：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置</source>
        <translation type="unfinished">设置</translation>
    </message>
    <message>
        <source>调整</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>静音</source>
        <translation type="unfinished">静音</translation>
    </message>
    <message>
        <source>来源：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>模式：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>静音/取消静音</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>按下将麦克风静音</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>按下开始讲话</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>音量：</source>
        <translation type="unfinished">音量：</translation>
    </message>
    <message>
        <source>调整单位：</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AudioMixerVolume</name>
    <message>
        <source>来源：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>调整单位：</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BaseDialog</name>
    <message>
        <source>确认</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>BaseEditor</name>
    <message>
        <source>该插件已下架</source>
        <translation>该插件已下架</translation>
    </message>
    <message>
        <source>网络异常，请稍后重试</source>
        <translation>网络异常，请稍后重试</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>图像 (*.jpg *.jpeg *.png *.webp *.bmp *.xpm *.tiff *.icns *.ico *.jfif *.gif)</source>
        <translation>图像 (*.jpg *.jpeg *.png *.webp *.bmp *.xpm *.tiff *.icns *.ico *.jfif *.gif)</translation>
    </message>
    <message>
        <source>图片不符规格，请使用：≤%1像素，≤%2KB</source>
        <translation>图片不符规格，请使用：≤%1像素，≤%2KB</translation>
    </message>
    <message>
        <source>此 GIF 过大，无法打开，请选择尺寸更小或帧数更少的图片</source>
        <translation>此 GIF 过大，无法打开，请选择尺寸更小或帧数更少的图片</translation>
    </message>
</context>
<context>
    <name>BaseEditorClass</name>
    <message>
        <source>：</source>
        <translation>：</translation>
    </message>
    <message>
        <source>此动作缺少插件</source>
        <translation>此动作缺少插件</translation>
    </message>
    <message>
        <source>马上查看</source>
        <translation>马上查看</translation>
    </message>
    <message>
        <source>标题：</source>
        <translation>标题：</translation>
    </message>
    <message>
        <source>请输入标题</source>
        <translation>请输入标题</translation>
    </message>
    <message>
        <source>该设备不支持此插件</source>
        <translation>该设备不支持此插件</translation>
    </message>
</context>
<context>
    <name>BaseWidget</name>
    <message>
        <source>退出</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>为%1添加预设文件</source>
        <translation>为%1添加预设文件</translation>
    </message>
</context>
<context>
    <name>BluetoothGuideDlg</name>
    <message>
        <source>如何连接设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加蓝牙设备 &gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>在电脑蓝牙打开状态下：&lt;br/&gt;&lt;b&gt;Step1：&lt;/b&gt;打开设备的开关；&lt;br/&gt;&lt;b&gt;Step2：&lt;/b&gt;长按设备“蓝牙切换键”，设备背面的指示灯开始快速闪烁，&lt;br/&gt;设备进入配对状态；</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1.打开系统设置，然后点击蓝牙。&lt;br/&gt;2.在设备列表中选择要连接的设备并点击连接。&lt;br/&gt;3.按照屏幕说明完成配对。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Chapter</name>
    <message>
        <source>名称：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>插入自定义标记名称...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自动编号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>需要OBS Studio 30.2.0或更新版本。请升级OBS Studio。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>录制格式&quot;%1&quot;可能不支持章节标记。请在OBS Studio录制输出设置中选择&quot;Hybrid MP4&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>如需添加标记，请先开始录制。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConfirmDialogImpl</name>
    <message>
        <source>提示</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>当前电脑蓝牙未打开，请开启蓝牙。</source>
        <translation>当前电脑蓝牙未打开，请开启蓝牙。</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>开启</translation>
    </message>
    <message>
        <source>确定是否删除该预设文件？</source>
        <translation>确定是否删除该预设文件？</translation>
    </message>
    <message>
        <source>版本升级</source>
        <translation>版本升级</translation>
    </message>
    <message>
        <source>有了新版本，快去更新吧~</source>
        <translation>有了新版本，快去更新吧~</translation>
    </message>
    <message>
        <source>加载失败</source>
        <translation>加载失败</translation>
    </message>
    <message>
        <source>退出并重新打开</source>
        <translation>退出并重新打开</translation>
    </message>
</context>
<context>
    <name>CopyTextLabel</name>
    <message>
        <source>复制</source>
        <translation>复制</translation>
    </message>
</context>
<context>
    <name>CreateCompenent</name>
    <message>
        <source>创建</source>
        <translation>创建</translation>
    </message>
</context>
<context>
    <name>CreateWidget</name>
    <message>
        <source>创建默认预设文件</source>
        <translation>创建默认预设文件</translation>
    </message>
    <message>
        <source>为%1创建空白预设文件</source>
        <translation>为%1创建空白预设文件</translation>
    </message>
</context>
<context>
    <name>CustomIconWidget</name>
    <message>
        <source>修改图标</source>
        <translation>修改图标</translation>
    </message>
    <message>
        <source>图标预览</source>
        <translation>图标预览</translation>
    </message>
    <message>
        <source>重新上传</source>
        <translation>重新上传</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>图像</source>
        <translation>图像</translation>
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
        <translation>拖动插件到这…</translation>
    </message>
    <message>
        <source>插件不支持</source>
        <translation>插件不支持</translation>
    </message>
    <message>
        <source>插件丢失</source>
        <translation>插件丢失</translation>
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
        <translation>复制</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>删除</translation>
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
        <translation>组合操作引导</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>跳过</translation>
    </message>
    <message>
        <source>添加并配置组合操作功能</source>
        <translation>添加并配置组合操作功能</translation>
    </message>
    <message>
        <source>打开 Tavelo Studio，把「组合操作」插件拖到 Dial 空白按键，绑定 CW（顺时针）、CCW（逆时针）对应的功能。</source>
        <translation>打开 Tavelo Studio，把「组合操作」插件拖到 Dial 空白按键，绑定 CW（顺时针）、CCW（逆时针）对应的功能。</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>下一步</translation>
    </message>
    <message>
        <source>硬件触发组合操作</source>
        <translation>硬件触发组合操作</translation>
    </message>
    <message>
        <source>长按已绑定的按键，同时顺时针转旋钮触发「CW 热键」，逆时针转触发「CCW 热键」。</source>
        <translation>长按已绑定的按键，同时顺时针转旋钮触发「CW 热键」，逆时针转触发「CCW 热键」。</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>完成</translation>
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
        <translation>复制</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>拖动插件到这…</source>
        <translation>拖动插件到这…</translation>
    </message>
</context>
<context>
    <name>DialSystemHotkeyEditor</name>
    <message>
        <source>按/轻按：</source>
        <translation>按/轻按：</translation>
    </message>
    <message>
        <source>旋转CW：</source>
        <translation>旋转CW：</translation>
    </message>
    <message>
        <source>旋转CCW：</source>
        <translation>旋转CCW：</translation>
    </message>
    <message>
        <source>按压旋转CW：</source>
        <translation>按压旋转CW：</translation>
    </message>
    <message>
        <source>按压旋转CCW：</source>
        <translation>按压旋转CCW：</translation>
    </message>
</context>
<context>
    <name>EditTextDialog</name>
    <message>
        <source>保存您的预设文件</source>
        <translation>保存您的预设文件</translation>
    </message>
    <message>
        <source>最多不可超过20个字符，已超出限定字数</source>
        <translation>最多不可超过20个字符，已超出限定字数</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>Error</name>
    <message>
        <source>网络异常，请稍后重试</source>
        <translation>网络异常，请稍后重试</translation>
    </message>
    <message>
        <source>用户名或密码错误</source>
        <translation>用户名或密码错误</translation>
    </message>
    <message>
        <source>验证码不正确</source>
        <translation>验证码不正确</translation>
    </message>
    <message>
        <source>您的邮箱未被注册过，请先注册</source>
        <translation>您的邮箱未被注册过，请先注册</translation>
    </message>
    <message>
        <source>您的手机号码未被注册过，请先注册</source>
        <translation>您的手机号码未被注册过，请先注册</translation>
    </message>
    <message>
        <source>您的手机号码已被注册过</source>
        <translation>您的手机号码已被注册过</translation>
    </message>
    <message>
        <source>您的邮箱已被注册过</source>
        <translation>您的邮箱已被注册过</translation>
    </message>
    <message>
        <source>手机号格式不正确，请输入11位手机号</source>
        <translation>手机号格式不正确，请输入11位手机号</translation>
    </message>
    <message>
        <source>邮箱格式输入不正确</source>
        <translation>邮箱格式输入不正确</translation>
    </message>
    <message>
        <source>验证码格式不对,请输入6位数的验证码</source>
        <translation>验证码格式不对,请输入6位数的验证码</translation>
    </message>
    <message>
        <source>密码格式输入错误，要求为：英文字母、数字、字符组合</source>
        <translation>密码格式输入错误，要求为：英文字母、数字、字符组合</translation>
    </message>
    <message>
        <source>未知错误码: %1</source>
        <translation>未知错误码: %1</translation>
    </message>
</context>
<context>
    <name>Filter</name>
    <message>
        <source>来源：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>过滤器：</source>
        <translation type="unfinished"></translation>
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
        <translation>显示标题</translation>
    </message>
    <message>
        <source>底部对齐</source>
        <translation>底部对齐</translation>
    </message>
    <message>
        <source>居中对齐</source>
        <translation>居中对齐</translation>
    </message>
    <message>
        <source>顶部对齐</source>
        <translation>顶部对齐</translation>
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
        <translation>删除图标包</translation>
    </message>
    <message>
        <source>确定要删除图标包“%1”吗？</source>
        <translation>确定要删除图标包“%1”吗？</translation>
    </message>
    <message>
        <source>图标库</source>
        <translation>图标库</translation>
    </message>
    <message>
        <source>搜索图标</source>
        <translation>搜索图标</translation>
    </message>
    <message>
        <source>正在加载图标</source>
        <translation>正在加载图标</translation>
    </message>
    <message>
        <source>未找到内容</source>
        <translation>未找到内容</translation>
    </message>
    <message>
        <source>获取图标包</source>
        <translation>获取图标包</translation>
    </message>
</context>
<context>
    <name>InputDialogImpl</name>
    <message>
        <source>重命名你的预设文件</source>
        <translation>重命名你的预设文件</translation>
    </message>
    <message>
        <source>保存您的预设文件</source>
        <translation>保存您的预设文件</translation>
    </message>
    <message>
        <source>请输入预设名</source>
        <translation>请输入预设名</translation>
    </message>
    <message>
        <source>最多不可超过40个字符，已超出限定字数</source>
        <translation>最多不可超过40个字符，已超出限定字数</translation>
    </message>
</context>
<context>
    <name>ItemBeanButtonEditor</name>
    <message>
        <source>双击可换图标，支持多种格式</source>
        <translation>双击可换图标，支持多种格式</translation>
    </message>
    <message>
        <source>图标</source>
        <translation>图标</translation>
    </message>
    <message>
        <source>选择本地文件</source>
        <translation>选择本地文件</translation>
    </message>
    <message>
        <source>打开图标库</source>
        <translation>打开图标库</translation>
    </message>
    <message>
        <source>重置为默认</source>
        <translation>重置为默认</translation>
    </message>
</context>
<context>
    <name>ItemBeanClass</name>
    <message>
        <source>复制</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>删除</translation>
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
        <translation>复制</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>移至文件夹</source>
        <translation>移至文件夹</translation>
    </message>
    <message>
        <source>移至多项操作</source>
        <translation>移至多项操作</translation>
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
        <translation type="unfinished">Form</translation>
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
        <translation type="unfinished">Form</translation>
    </message>
</context>
<context>
    <name>LumoraWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
    <message>
        <source>灯：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>值：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>亮度：</source>
        <translation type="unfinished">亮度：</translation>
    </message>
    <message>
        <source>色温：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>步长：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>颜色：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>光效：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group:</source>
        <translation>分组：</translation>
    </message>
    <message>
        <source>Light:</source>
        <translation>灯：</translation>
    </message>
</context>
<context>
    <name>MediaSource</name>
    <message>
        <source>来源：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>操作：</source>
        <translation type="unfinished">操作：</translation>
    </message>
    <message>
        <source>播放/暂停</source>
        <translation type="unfinished">播放/暂停</translation>
    </message>
    <message>
        <source>播放/停止</source>
        <translation type="unfinished">播放/停止</translation>
    </message>
    <message>
        <source>播放/从头播放</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>停止</source>
        <translation type="unfinished">停止</translation>
    </message>
    <message>
        <source>媒体播放时间显示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>播放时：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>仅显示来源名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>显示正计时</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>显示倒计时</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MenuItemWidget</name>
    <message>
        <source>已连接</source>
        <translation>已连接</translation>
    </message>
</context>
<context>
    <name>MultiActionListWidget</name>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>从右侧拖一个操作并将其放在此处。</source>
        <translation>从右侧拖一个操作并将其放在此处。</translation>
    </message>
</context>
<context>
    <name>MultiAndChildActionEditorClass</name>
    <message>
        <source>内容：</source>
        <translation>内容：</translation>
    </message>
    <message>
        <source>个操作</source>
        <translation>个操作</translation>
    </message>
</context>
<context>
    <name>NaviGotoEditor</name>
    <message>
        <source>页码：</source>
        <translation>页码：</translation>
    </message>
</context>
<context>
    <name>NaviSwitchEditor</name>
    <message>
        <source>配置文件：</source>
        <translation>配置文件：</translation>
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
        <translation>Tavelo Studio需要访问辅助功能才能正常启用热键功能。</translation>
    </message>
    <message>
        <source>打开系统偏好设置</source>
        <translation>打开系统偏好设置</translation>
    </message>
</context>
<context>
    <name>PathActionEditor</name>
    <message>
        <source>应用/文件：</source>
        <translation>应用/文件：</translation>
    </message>
</context>
<context>
    <name>PlaySettingsMenu</name>
    <message>
        <source>玩法设置</source>
        <translation>玩法设置</translation>
    </message>
</context>
<context>
    <name>PlaySettingsMenuV2</name>
    <message>
        <source>玩法设置</source>
        <translation>玩法设置</translation>
    </message>
</context>
<context>
    <name>PluginJsManager</name>
    <message>
        <source>Select File</source>
        <translation>Select File</translation>
    </message>
</context>
<context>
    <name>PluginListTab</name>
    <message>
        <source>按键</source>
        <translation>按键</translation>
    </message>
    <message>
        <source>旋钮</source>
        <translation>旋钮</translation>
    </message>
</context>
<context>
    <name>PluginTranslations</name>
    <message>
        <source>IP地址</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>验证</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>扫描局域网</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>连接</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>扫描中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished">取消</translation>
    </message>
    <message>
        <source>验证中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>切换</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>高</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>低</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上一页</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下一页</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>音量 -</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>音量 +</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>忙碌模式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>未找到设备。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>该IP下没有设备。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PluginWidget</name>
    <message>
        <source>%1（启动失败）</source>
        <translation>%1（启动失败）</translation>
    </message>
    <message>
        <source>启动失败：%1</source>
        <translation>启动失败：%1</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>应用</translation>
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
        <translation>选择插件</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>调试模式</source>
        <translation>调试模式</translation>
    </message>
    <message>
        <source>加载</source>
        <translation>加载</translation>
    </message>
    <message>
        <source>重新加载插件</source>
        <translation>重新加载插件</translation>
    </message>
    <message>
        <source>查看日志</source>
        <translation>查看日志</translation>
    </message>
    <message>
        <source>删除选中的插件：%1？</source>
        <translation>删除选中的插件：%1？</translation>
    </message>
    <message>
        <source>插件重新加载失败</source>
        <translation>插件重新加载失败</translation>
    </message>
    <message>
        <source>请先开启调试模式</source>
        <translation>请先开启调试模式</translation>
    </message>
    <message>
        <source>未找到该插件的日志文件</source>
        <translation>未找到该插件的日志文件</translation>
    </message>
    <message>
        <source>开启调试模式需要重启程序，是否立即重启？</source>
        <translation>开启调试模式需要重启程序，是否立即重启？</translation>
    </message>
    <message>
        <source>取消调试模式需要重启程序，是否立即重启？</source>
        <translation>取消调试模式需要重启程序，是否立即重启？</translation>
    </message>
    <message>
        <source>重启程序失败</source>
        <translation>重启程序失败</translation>
    </message>
</context>
<context>
    <name>PluginWidgetTip</name>
    <message>
        <source>请启动 %1</source>
        <translation>请启动 %1</translation>
    </message>
</context>
<context>
    <name>ProductCardWidget</name>
    <message>
        <source>立即查看</source>
        <translation>立即查看</translation>
    </message>
</context>
<context>
    <name>Profile</name>
    <message>
        <source>配置文件：</source>
        <translation type="unfinished">配置文件：</translation>
    </message>
</context>
<context>
    <name>ProfileCompenent</name>
    <message>
        <source>文件名称</source>
        <translation>文件名称</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>重命名</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>修改图标</source>
        <translation>修改图标</translation>
    </message>
</context>
<context>
    <name>ProfileCreateDialog</name>
    <message>
        <source>导入配置</source>
        <translation>导入配置</translation>
    </message>
    <message>
        <source>tdProfile (*.taveloDeckProfile *.zip)</source>
        <translation>tdProfile (*.taveloDeckProfile *.zip)</translation>
    </message>
    <message>
        <source>预设文件</source>
        <translation>预设文件</translation>
    </message>
</context>
<context>
    <name>ProfileListWidget</name>
    <message>
        <source>预设文件</source>
        <translation>预设文件</translation>
    </message>
    <message>
        <source>导出配置</source>
        <translation>导出配置</translation>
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
        <translation>-副本</translation>
    </message>
</context>
<context>
    <name>ProfileWidget</name>
    <message>
        <source>删除</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>重命名</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>多语言翻译导出</source>
        <translation>多语言翻译导出</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>tdProfile (*.taveloDeckProfile *.zip *.taveloDeckProfilePack)</source>
        <translation>tdProfile (*.taveloDeckProfile *.zip *.taveloDeckProfilePack)</translation>
    </message>
    <message>
        <source>删除选中的%1？</source>
        <translation>删除选中的%1？</translation>
    </message>
    <message>
        <source>删除选中的%1个预设文件？</source>
        <translation>删除选中的%1个预设文件？</translation>
    </message>
    <message>
        <source>无</source>
        <translation>无</translation>
    </message>
    <message>
        <source>其它...</source>
        <translation>其它...</translation>
    </message>
    <message>
        <source>选择应用</source>
        <translation>选择应用</translation>
    </message>
    <message>
        <source>Application (*.desktop)</source>
        <translation>Application (*.desktop)</translation>
    </message>
    <message>
        <source>已存在跟该应用关联的预设文件,请重新选择</source>
        <translation>已存在跟该应用关联的预设文件,请重新选择</translation>
    </message>
    <message>
        <source>默认预设文件</source>
        <translation>默认预设文件</translation>
    </message>
    <message>
        <source>您已将预设文件</source>
        <translation>您已将预设文件</translation>
    </message>
    <message>
        <source>设为默认预设文件</source>
        <translation>设为默认预设文件</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>当前预设的语言:</source>
        <translation>当前预设的语言:</translation>
    </message>
    <message>
        <source>从服务器读取翻译表失败:%1</source>
        <translation>从服务器读取翻译表失败:%1</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>应用程序</source>
        <translation>应用程序</translation>
    </message>
    <message>
        <source>将此文件设置为默认预设文件</source>
        <translation>将此文件设置为默认预设文件</translation>
    </message>
    <message>
        <source>如果您尚未设置特定应用程序的预设文件，则将会显示此预设文件。</source>
        <translation>如果您尚未设置特定应用程序的预设文件，则将会显示此预设文件。</translation>
    </message>
    <message>
        <source>请从左侧列表选择一个预设文件</source>
        <translation>请从左侧列表选择一个预设文件</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;#&quot; style=&quot;color:#00FFE6; text-decoration:underline;&quot;&gt;配置教程&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;#&quot; style=&quot;color:#00FFE6; text-decoration:underline;&quot;&gt;配置教程&lt;/a&gt;</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>中文</translation>
    </message>
    <message>
        <source>繁体中文</source>
        <translation>繁体中文</translation>
    </message>
    <message>
        <source>英语</source>
        <translation>英语</translation>
    </message>
    <message>
        <source>日文</source>
        <translation>日文</translation>
    </message>
    <message>
        <source>德文</source>
        <translation>德文</translation>
    </message>
    <message>
        <source>葡萄牙语</source>
        <translation>葡萄牙语</translation>
    </message>
    <message>
        <source>西班牙语</source>
        <translation>西班牙语</translation>
    </message>
    <message>
        <source>韩语</source>
        <translation>韩语</translation>
    </message>
    <message>
        <source>找不到预设的文件夹</source>
        <translation>找不到预设的文件夹</translation>
    </message>
    <message>
        <source>无法保存翻译表 %1。请检查预设的文件夹是否可以写入、磁盘是否已满，然后再导出一次。</source>
        <translation>无法保存翻译表 %1。请检查预设的文件夹是否可以写入、磁盘是否已满，然后再导出一次。</translation>
    </message>
    <message>
        <source>请先选择要删除的配置文件。</source>
        <translation>请先选择要删除的配置文件。</translation>
    </message>
    <message>
        <source>设备至少要保留一个配置文件，因此不能删除它的最后一个配置文件。</source>
        <translation>设备至少要保留一个配置文件，因此不能删除它的最后一个配置文件。</translation>
    </message>
</context>
<context>
    <name>ProgressDialogImpl</name>
    <message>
        <source>下载</source>
        <translation>下载</translation>
    </message>
    <message>
        <source>Tavelo Studio软件更新中</source>
        <translation>Tavelo Studio软件更新中</translation>
    </message>
</context>
<context>
    <name>Q3XWidgetStub</name>
    <message>
        <source>复制</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>删除</translation>
    </message>
</context>
<context>
    <name>QApplication</name>
    <message>
        <source>撤销</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>播放/暂停</source>
        <translation>播放/暂停</translation>
    </message>
    <message>
        <source>下一曲</source>
        <translation>下一曲</translation>
    </message>
    <message>
        <source>上一曲</source>
        <translation>上一曲</translation>
    </message>
    <message>
        <source>音量+</source>
        <translation>音量+</translation>
    </message>
    <message>
        <source>音量-</source>
        <translation>音量-</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>静音</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>未知功能</source>
        <translation>未知功能</translation>
    </message>
</context>
<context>
    <name>QCoreApplication</name>
    <message>
        <source>正在上传...</source>
        <translation>正在上传...</translation>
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
        <translation>区分左/右修饰键</translation>
    </message>
    <message>
        <source>修饰键-仅热键</source>
        <translation>修饰键-仅热键</translation>
    </message>
    <message>
        <source>字母数字</source>
        <translation>字母数字</translation>
    </message>
    <message>
        <source>数字小键盘</source>
        <translation>数字小键盘</translation>
    </message>
    <message>
        <source>F 键</source>
        <translation>F 键</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>其他</translation>
    </message>
    <message>
        <source>正在观察键入的按键</source>
        <translation>正在观察键入的按键</translation>
    </message>
    <message>
        <source>请输入热键进行匹配</source>
        <translation>请输入热键进行匹配</translation>
    </message>
    <message>
        <source>屏幕亮度+</source>
        <translation>屏幕亮度+</translation>
    </message>
    <message>
        <source>屏幕亮度-</source>
        <translation>屏幕亮度-</translation>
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
        <translation>左方向</translation>
    </message>
    <message>
        <source>右方向</source>
        <translation>右方向</translation>
    </message>
    <message>
        <source>上方向</source>
        <translation>上方向</translation>
    </message>
    <message>
        <source>下方向</source>
        <translation>下方向</translation>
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
        <translation>空格</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>回车</source>
        <translation>回车</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Return</translation>
    </message>
    <message>
        <source>退格</source>
        <translation>退格</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Backspace</translation>
    </message>
    <message>
        <source>Home1</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>End</source>
        <translation>End</translation>
    </message>
    <message>
        <source>PgUp</source>
        <translation>PgUp</translation>
    </message>
    <message>
        <source>PgDown</source>
        <translation>PgDown</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>Del</translation>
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
        <translation>打印机</translation>
    </message>
    <message>
        <source>执行</source>
        <translation>执行</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>选择</translation>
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
        <translation>NumPad 0</translation>
    </message>
    <message>
        <source>NumPad 1</source>
        <translation>NumPad 1</translation>
    </message>
    <message>
        <source>NumPad 2</source>
        <translation>NumPad 2</translation>
    </message>
    <message>
        <source>NumPad 3</source>
        <translation>NumPad 3</translation>
    </message>
    <message>
        <source>NumPad 4</source>
        <translation>NumPad 4</translation>
    </message>
    <message>
        <source>NumPad 5</source>
        <translation>NumPad 5</translation>
    </message>
    <message>
        <source>NumPad 6</source>
        <translation>NumPad 6</translation>
    </message>
    <message>
        <source>NumPad 7</source>
        <translation>NumPad 7</translation>
    </message>
    <message>
        <source>NumPad 8</source>
        <translation>NumPad 8</translation>
    </message>
    <message>
        <source>NumPad 9</source>
        <translation>NumPad 9</translation>
    </message>
    <message>
        <source>NumPad *</source>
        <translation>NumPad *</translation>
    </message>
    <message>
        <source>NumPad +</source>
        <translation>NumPad +</translation>
    </message>
    <message>
        <source>NumPad -</source>
        <translation>NumPad -</translation>
    </message>
    <message>
        <source>NumPad .</source>
        <translation>NumPad .</translation>
    </message>
    <message>
        <source>NumPad /</source>
        <translation>NumPad /</translation>
    </message>
    <message>
        <source>NumPad =</source>
        <translation>NumPad =</translation>
    </message>
    <message>
        <source>NumPad 回车</source>
        <translation>NumPad 回车</translation>
    </message>
    <message>
        <source>NumPad Enter</source>
        <translation>NumPad Enter</translation>
    </message>
    <message>
        <source>NumPad 清除</source>
        <translation>NumPad 清除</translation>
    </message>
    <message>
        <source>NumPad Clear</source>
        <translation>NumPad Clear</translation>
    </message>
    <message>
        <source>鼠标左键</source>
        <translation>鼠标左键</translation>
    </message>
    <message>
        <source>鼠标中键</source>
        <translation>鼠标中键</translation>
    </message>
    <message>
        <source>鼠标右键</source>
        <translation>鼠标右键</translation>
    </message>
    <message>
        <source>鼠标滚轮上</source>
        <translation>鼠标滚轮上</translation>
    </message>
    <message>
        <source>鼠标滚轮下</source>
        <translation>鼠标滚轮下</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>tdProfile (*.taveloDeckProfile)</source>
        <translation>tdProfile (*.taveloDeckProfile)</translation>
    </message>
    <message>
        <source>请选择是否要替换此操作?</source>
        <translation>请选择是否要替换此操作?</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>不再询问.</source>
        <translation>不再询问.</translation>
    </message>
    <message>
        <source>视窗</source>
        <translation>视窗</translation>
    </message>
    <message>
        <source>背景设置</source>
        <translation>背景设置</translation>
    </message>
    <message>
        <source>预览</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>昵称</source>
        <translation>昵称</translation>
    </message>
    <message>
        <source> 该插件已存在,不用安装</source>
        <translation> 该插件已存在,不用安装</translation>
    </message>
    <message>
        <source> 下载失败,请重试</source>
        <translation> 下载失败,请重试</translation>
    </message>
    <message>
        <source> 已安装完成,请返回主页功能操作区查看</source>
        <translation> 已安装完成,请返回主页功能操作区查看</translation>
    </message>
    <message>
        <source> 已安装完成,请返回主页查看配置文件</source>
        <translation> 已安装完成,请返回主页查看配置文件</translation>
    </message>
    <message>
        <source> 已安装完成,请返回主页修改自定义按键图标</source>
        <translation> 已安装完成,请返回主页修改自定义按键图标</translation>
    </message>
    <message>
        <source> 需要更高版本的软件支持，请更新至最新版本后再试。</source>
        <translation> 需要更高版本的软件支持，请更新至最新版本后再试。</translation>
    </message>
    <message>
        <source> 安装失败,请重新安装</source>
        <translation> 安装失败,请重新安装</translation>
    </message>
</context>
<context>
    <name>Record</name>
    <message>
        <source>长按：</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordPause</name>
    <message>
        <source>未开始录制，无法暂停录制</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReplayBufferSave</name>
    <message>
        <source>未开始缓存回放，不能保存回放</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Scene</name>
    <message>
        <source>场景：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目标：</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SceneCollection</name>
    <message>
        <source>场景集合：</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SceneTransition</name>
    <message>
        <source>转场特效：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时长(ms)：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保持一致</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScreenSaverDlg</name>
    <message>
        <source>显示按键</source>
        <translation>显示按键</translation>
    </message>
    <message>
        <source>隐藏按键</source>
        <translation>隐藏按键</translation>
    </message>
    <message>
        <source>宽度对齐</source>
        <translation>宽度对齐</translation>
    </message>
    <message>
        <source>高度对齐</source>
        <translation>高度对齐</translation>
    </message>
    <message>
        <source>重置图像</source>
        <translation>重置图像</translation>
    </message>
    <message>
        <source>本地图像</source>
        <translation>本地图像</translation>
    </message>
    <message>
        <source>设置图像</source>
        <translation>设置图像</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>图像 (*.png *.jpg *.jpeg)</source>
        <translation>图像 (*.png *.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>无法读取该图像文件。</source>
        <translation>无法读取该图像文件。</translation>
    </message>
    <message>
        <source>屏保图像保存失败。</source>
        <translation>屏保图像保存失败。</translation>
    </message>
    <message>
        <source>屏保已成功设置，将在电脑锁定时自动显示。</source>
        <translation>屏保已成功设置，将在电脑锁定时自动显示。</translation>
    </message>
</context>
<context>
    <name>SearchCompenent</name>
    <message>
        <source>搜索应用程序</source>
        <translation>搜索应用程序</translation>
    </message>
</context>
<context>
    <name>SettingDialog</name>
    <message>
        <source>偏好设置</source>
        <translation>偏好设置</translation>
    </message>
    <message>
        <source>开启中，请稍等…</source>
        <translation>开启中，请稍等…</translation>
    </message>
    <message>
        <source>关闭中，请稍等…</source>
        <translation>关闭中，请稍等…</translation>
    </message>
    <message>
        <source>请求超时</source>
        <translation>请求超时</translation>
    </message>
    <message>
        <source>已开启 Agent 状态同步</source>
        <translation>已开启 Agent 状态同步</translation>
    </message>
    <message>
        <source>Agent 状态同步开启失败</source>
        <translation>Agent 状态同步开启失败</translation>
    </message>
    <message>
        <source>Agent 状态同步关闭失败</source>
        <translation>Agent 状态同步关闭失败</translation>
    </message>
    <message>
        <source>更新固件</source>
        <translation>更新固件</translation>
    </message>
    <message>
        <source>下载中</source>
        <translation>下载中</translation>
    </message>
    <message>
        <source>请先断开再删除</source>
        <translation>请先断开再删除</translation>
    </message>
    <message>
        <source>是否要删除此设备？</source>
        <translation>是否要删除此设备？</translation>
    </message>
    <message>
        <source>与设备关联的配置文件将被删除。</source>
        <translation>与设备关联的配置文件将被删除。</translation>
    </message>
</context>
<context>
    <name>SettingDialogClass</name>
    <message>
        <source>上传日志文件</source>
        <translation>上传日志文件</translation>
    </message>
    <message>
        <source>偏好设置</source>
        <translation>偏好设置</translation>
    </message>
    <message>
        <source>通用</source>
        <translation>通用</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>设备</translation>
    </message>
    <message>
        <source>预设文件</source>
        <translation>预设文件</translation>
    </message>
    <message>
        <source>插件</source>
        <translation>插件</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>样式</translation>
    </message>
    <message>
        <source>软件版本：</source>
        <translation>软件版本：</translation>
    </message>
    <message>
        <source>检测更新</source>
        <translation>检测更新</translation>
    </message>
    <message>
        <source>语言设置：</source>
        <translation>语言设置：</translation>
    </message>
    <message>
        <source>开机设置：</source>
        <translation>开机设置：</translation>
    </message>
    <message>
        <source>开机启动</source>
        <translation>开机启动</translation>
    </message>
    <message>
        <source>日志文件：</source>
        <translation>日志文件：</translation>
    </message>
    <message>
        <source>打开日志文件夹</source>
        <translation>打开日志文件夹</translation>
    </message>
    <message>
        <source>预设设置：</source>
        <translation>预设设置：</translation>
    </message>
    <message>
        <source>预设切换提示</source>
        <translation>预设切换提示</translation>
    </message>
    <message>
        <source>Agent 状态同步：</source>
        <translation>Agent 状态同步：</translation>
    </message>
    <message>
        <source>允许 Tavelo Studio 获取您现有 Agent 工作状态</source>
        <translation>允许 Tavelo Studio 获取您现有 Agent 工作状态</translation>
    </message>
    <message>
        <source>用户协议：</source>
        <translation>用户协议：</translation>
    </message>
    <message>
        <source>隐私政策：</source>
        <translation>隐私政策：</translation>
    </message>
    <message>
        <source>点击查看</source>
        <translation>点击查看</translation>
    </message>
    <message>
        <source>设备命名：</source>
        <translation>设备命名：</translation>
    </message>
    <message>
        <source>亮度：</source>
        <translation>亮度：</translation>
    </message>
    <message>
        <source>设备型号：</source>
        <translation>设备型号：</translation>
    </message>
    <message>
        <source>未检测到设备</source>
        <translation>未检测到设备</translation>
    </message>
    <message>
        <source>序列号：</source>
        <translation>序列号：</translation>
    </message>
    <message>
        <source>固件版本：</source>
        <translation>固件版本：</translation>
    </message>
    <message>
        <source>更新固件1</source>
        <translation>更新固件1</translation>
    </message>
    <message>
        <source>更新固件</source>
        <translation>更新固件</translation>
    </message>
    <message>
        <source>硬件版本：</source>
        <translation>硬件版本：</translation>
    </message>
    <message>
        <source>触感反馈：</source>
        <translation>触感反馈：</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>开启</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>休眠时间：</source>
        <translation>休眠时间：</translation>
    </message>
    <message>
        <source>1小时</source>
        <translation>1小时</translation>
    </message>
    <message>
        <source>2小时</source>
        <translation>2小时</translation>
    </message>
    <message>
        <source>3小时</source>
        <translation>3小时</translation>
    </message>
    <message>
        <source>4小时</source>
        <translation>4小时</translation>
    </message>
    <message>
        <source>灯效模式：</source>
        <translation>灯效模式：</translation>
    </message>
    <message>
        <source>全亮模式</source>
        <translation>全亮模式</translation>
    </message>
    <message>
        <source>全灭模式</source>
        <translation>全灭模式</translation>
    </message>
    <message>
        <source>工作模式</source>
        <translation>工作模式</translation>
    </message>
    <message>
        <source>距离休眠还剩：</source>
        <translation>距离休眠还剩：</translation>
    </message>
    <message>
        <source>5分钟</source>
        <translation>5分钟</translation>
    </message>
    <message>
        <source>15分钟</source>
        <translation>15分钟</translation>
    </message>
    <message>
        <source>30分钟</source>
        <translation>30分钟</translation>
    </message>
    <message>
        <source>从不</source>
        <translation>从不</translation>
    </message>
    <message>
        <source>设为「工作模式」后，设备灯效将随 Agent 状态变化。
需在「通用」页开启 Agent 状态同步。</source>
        <translation>设为「工作模式」后，设备灯效将随 Agent 状态变化。
需在「通用」页开启 Agent 状态同步。</translation>
    </message>
    <message>
        <source>灯效亮度：</source>
        <translation>灯效亮度：</translation>
    </message>
    <message>
        <source>降噪模式：</source>
        <translation>降噪模式：</translation>
    </message>
    <message>
        <source>开</source>
        <translation>开</translation>
    </message>
    <message>
        <source>关</source>
        <translation>关</translation>
    </message>
    <message>
        <source>设置屏保</source>
        <translation>设置屏保</translation>
    </message>
    <message>
        <source>（分辨率：1220*708）</source>
        <translation>（分辨率：1220*708）</translation>
    </message>
    <message>
        <source>唤醒预设弹窗（Beta）：</source>
        <translation>唤醒预设弹窗（Beta）：</translation>
    </message>
    <message>
        <source>开启：按视窗按钮，唤醒预设弹窗，选择切换不同预设文件。 
关闭：按视窗按钮，直接切换视窗预览样式。</source>
        <translation>开启：按视窗按钮，唤醒预设弹窗，选择切换不同预设文件。 
关闭：按视窗按钮，直接切换视窗预览样式。</translation>
    </message>
    <message>
        <source>旋钮聚焦：</source>
        <translation>旋钮聚焦：</translation>
    </message>
    <message>
        <source>开启：触发旋钮时，切换到旋钮，停止后3秒恢复到之前的视窗模式。
关闭：触发旋钮时，不改变视窗模式。</source>
        <translation>开启：触发旋钮时，切换到旋钮，停止后3秒恢复到之前的视窗模式。
关闭：触发旋钮时，不改变视窗模式。</translation>
    </message>
    <message>
        <source>全局字体设置：</source>
        <translation>全局字体设置：</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;键：&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;键：&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>应用2</source>
        <translation>应用2</translation>
    </message>
</context>
<context>
    <name>SettingsController</name>
    <message>
        <source>开启中，请稍等…</source>
        <translation type="unfinished">开启中，请稍等…</translation>
    </message>
    <message>
        <source>关闭中，请稍等…</source>
        <translation type="unfinished">关闭中，请稍等…</translation>
    </message>
</context>
<context>
    <name>SettingsScreenSaverDialog</name>
    <message>
        <source>无法读取该图片</source>
        <translation>无法读取该图片</translation>
    </message>
    <message>
        <source>图片保存失败，请重试</source>
        <translation>图片保存失败，请重试</translation>
    </message>
</context>
<context>
    <name>SettingsUI</name>
    <message>
        <source>通用</source>
        <translation>通用</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>设备</translation>
    </message>
    <message>
        <source>预设</source>
        <translation>预设</translation>
    </message>
    <message>
        <source>插件</source>
        <translation>插件</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>样式</translation>
    </message>
    <message>
        <source>软件版本</source>
        <translation>软件版本</translation>
    </message>
    <message>
        <source>检测更新</source>
        <translation>检测更新</translation>
    </message>
    <message>
        <source>语言设置</source>
        <translation>语言设置</translation>
    </message>
    <message>
        <source>简体中文</source>
        <translation>简体中文</translation>
    </message>
    <message>
        <source>繁体中文</source>
        <translation>繁体中文</translation>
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
        <translation>开机启动</translation>
    </message>
    <message>
        <source>日志文件</source>
        <translation>日志文件</translation>
    </message>
    <message>
        <source>查看日志</source>
        <translation>查看日志</translation>
    </message>
    <message>
        <source>上传日志</source>
        <translation>上传日志</translation>
    </message>
    <message>
        <source>正在上传...</source>
        <translation>正在上传...</translation>
    </message>
    <message>
        <source>正在检测...</source>
        <translation>正在检测...</translation>
    </message>
    <message>
        <source>预设切换提示</source>
        <translation>预设切换提示</translation>
    </message>
    <message>
        <source>隐藏菜单栏图标</source>
        <translation>隐藏菜单栏图标</translation>
    </message>
    <message>
        <source>Agent 状态同步</source>
        <translation>Agent 状态同步</translation>
    </message>
    <message>
        <source>允许 Tavelo Studio 获取您现有 Agent 工作状态</source>
        <translation>允许 Tavelo Studio 获取您现有 Agent 工作状态</translation>
    </message>
    <message>
        <source>麦克风输入</source>
        <translation>麦克风输入</translation>
    </message>
    <message>
        <source>点击选择</source>
        <translation>点击选择</translation>
    </message>
    <message>
        <source>效果预览</source>
        <translation>效果预览</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>恢复默认</translation>
    </message>
    <message>
        <source>按键标题</source>
        <translation>按键标题</translation>
    </message>
    <message>
        <source>字号大小</source>
        <translation>字号大小</translation>
    </message>
    <message>
        <source>字体颜色</source>
        <translation>字体颜色</translation>
    </message>
    <message>
        <source>标题位置</source>
        <translation>标题位置</translation>
    </message>
    <message>
        <source>用户协议</source>
        <translation>用户协议</translation>
    </message>
    <message>
        <source>隐私政策</source>
        <translation>隐私政策</translation>
    </message>
    <message>
        <source>点击查看</source>
        <translation>点击查看</translation>
    </message>
    <message>
        <source>设备命名</source>
        <translation>设备命名</translation>
    </message>
    <message>
        <source>设备型号</source>
        <translation>设备型号</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>序列号</translation>
    </message>
    <message>
        <source>TX 序列号</source>
        <translation>TX 序列号</translation>
    </message>
    <message>
        <source>TX1 序列号</source>
        <translation>TX1 序列号</translation>
    </message>
    <message>
        <source>TX2 序列号</source>
        <translation>TX2 序列号</translation>
    </message>
    <message>
        <source>RX 序列号</source>
        <translation>RX 序列号</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>TX 固件版本</source>
        <translation>TX 固件版本</translation>
    </message>
    <message>
        <source>RX 固件版本</source>
        <translation>RX 固件版本</translation>
    </message>
    <message>
        <source>固件升级</source>
        <translation>固件升级</translation>
    </message>
    <message>
        <source>固件版本</source>
        <translation>固件版本</translation>
    </message>
    <message>
        <source>硬件版本</source>
        <translation>硬件版本</translation>
    </message>
    <message>
        <source>更新可用</source>
        <translation>更新可用</translation>
    </message>
    <message>
        <source>设备管理</source>
        <translation>设备管理</translation>
    </message>
    <message>
        <source>删除设备</source>
        <translation>删除设备</translation>
    </message>
    <message>
        <source>未检测到设备</source>
        <translation>未检测到设备</translation>
    </message>
    <message>
        <source>亮度</source>
        <translation>亮度</translation>
    </message>
    <message>
        <source>屏保</source>
        <translation>屏保</translation>
    </message>
    <message>
        <source>设置屏保</source>
        <translation>设置屏保</translation>
    </message>
    <message>
        <source>显示按键 / 隐藏按键</source>
        <translation>显示按键 / 隐藏按键</translation>
    </message>
    <message>
        <source>高度对齐</source>
        <translation>高度对齐</translation>
    </message>
    <message>
        <source>宽度对齐</source>
        <translation>宽度对齐</translation>
    </message>
    <message>
        <source>重置图像</source>
        <translation>重置图像</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>选择图片</source>
        <translation>选择图片</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>图像 (*.png *.jpg *.jpeg)</source>
        <translation>图像 (*.png *.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>屏保已成功设置，将在电脑锁定时自动显示。</source>
        <translation>屏保已成功设置，将在电脑锁定时自动显示。</translation>
    </message>
    <message>
        <source>分辨率：1220*708</source>
        <translation>分辨率：1220*708</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>视窗 POP 功能 (Beta)</source>
        <translation>视窗 POP 功能 (Beta)</translation>
    </message>
    <message>
        <source>开启：按下视窗唤醒预设弹窗。
关闭：按下视窗切换视窗样式。</source>
        <translation>开启：按下视窗唤醒预设弹窗。
关闭：按下视窗切换视窗样式。</translation>
    </message>
    <message>
        <source>旋钮操作预览</source>
        <translation>旋钮操作预览</translation>
    </message>
    <message>
        <source>触发旋钮时，视窗会显示旋钮功能，持续3秒。</source>
        <translation>触发旋钮时，视窗会显示旋钮功能，持续3秒。</translation>
    </message>
    <message>
        <source>自动待机</source>
        <translation>自动待机</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>关闭</translation>
    </message>
    <message numerus="yes">
        <source>%n 小时</source>
        <translation>
            <numerusform>%n 小时</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 分钟</source>
        <translation>
            <numerusform>%n 分钟</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 秒</source>
        <translation>
            <numerusform>%n 秒</numerusform>
        </translation>
    </message>
    <message>
        <source>从不</source>
        <translation>从不</translation>
    </message>
    <message>
        <source>自动关机</source>
        <translation>自动关机</translation>
    </message>
    <message>
        <source>设备闲置 1 小时后自动关机</source>
        <translation>设备闲置 1 小时后自动关机</translation>
    </message>
    <message>
        <source>降噪模式</source>
        <translation>降噪模式</translation>
    </message>
    <message>
        <source>原声</source>
        <translation>原声</translation>
    </message>
    <message>
        <source>普通降噪</source>
        <translation>普通降噪</translation>
    </message>
    <message>
        <source>AI降噪</source>
        <translation>AI降噪</translation>
    </message>
    <message>
        <source>触感反馈</source>
        <translation>触感反馈</translation>
    </message>
    <message>
        <source>灯效模式</source>
        <translation>灯效模式</translation>
    </message>
    <message>
        <source>设为「工作模式」后，设备灯效将随 Agent 状态变化。 需在「通用」页开启 Agent 状态同步。</source>
        <translation>设为「工作模式」后，设备灯效将随 Agent 状态变化。 需在「通用」页开启 Agent 状态同步。</translation>
    </message>
    <message>
        <source>全亮模式</source>
        <translation>全亮模式</translation>
    </message>
    <message>
        <source>全灭模式</source>
        <translation>全灭模式</translation>
    </message>
    <message>
        <source>工作模式</source>
        <translation>工作模式</translation>
    </message>
    <message>
        <source>灯效亮度</source>
        <translation>灯效亮度</translation>
    </message>
    <message>
        <source>未安装 Agent</source>
        <translation>未安装 Agent</translation>
    </message>
    <message>
        <source>未检测到 Agent，请先安装 Agent 后再开启功能。</source>
        <translation>未检测到 Agent，请先安装 Agent 后再开启功能。</translation>
    </message>
    <message>
        <source>请求超时</source>
        <translation>请求超时</translation>
    </message>
    <message>
        <source>Agent 状态同步开启失败</source>
        <translation>Agent 状态同步开启失败</translation>
    </message>
    <message>
        <source>Agent 状态同步关闭失败</source>
        <translation>Agent 状态同步关闭失败</translation>
    </message>
</context>
<context>
    <name>SoniraWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
    <message>
        <source>类型：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置</source>
        <translation type="unfinished">设置</translation>
    </message>
    <message>
        <source>调整</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>静音</source>
        <translation type="unfinished">静音</translation>
    </message>
    <message>
        <source>切换监听线路</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输入：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输出：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>本地混音</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>直播混音</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全部</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>淡入淡出：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关闭</source>
        <translation type="unfinished">关闭</translation>
    </message>
    <message>
        <source>0.5 秒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1.0 秒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1.5 秒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2.0 秒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2.5 秒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3.0 秒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>音量：</source>
        <translation type="unfinished">音量：</translation>
    </message>
    <message>
        <source>调整单位：</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SoundPlayEditor</name>
    <message>
        <source>文件：</source>
        <translation>文件：</translation>
    </message>
    <message>
        <source>选择文件...</source>
        <translation>选择文件...</translation>
    </message>
    <message>
        <source>操作：</source>
        <translation>操作：</translation>
    </message>
    <message>
        <source>播放/停止</source>
        <translation>播放/停止</translation>
    </message>
    <message>
        <source>播放/重启</source>
        <translation>播放/重启</translation>
    </message>
    <message>
        <source>无淡入淡出</source>
        <translation>无淡入淡出</translation>
    </message>
    <message>
        <source>淡入</source>
        <translation>淡入</translation>
    </message>
    <message>
        <source>淡出</source>
        <translation>淡出</translation>
    </message>
    <message>
        <source>淡入淡出</source>
        <translation>淡入淡出</translation>
    </message>
    <message>
        <source>音量：</source>
        <translation>音量：</translation>
    </message>
    <message>
        <source>输出设备：</source>
        <translation>输出设备：</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>秒</translation>
    </message>
</context>
<context>
    <name>SourceVisibility</name>
    <message>
        <source>场景集合：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>场景：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>来源：</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatusCardDialog</name>
    <message>
        <source>确认</source>
        <translation>确认</translation>
    </message>
</context>
<context>
    <name>SystemCloseEditor</name>
    <message>
        <source>强制退出</source>
        <translation>强制退出</translation>
    </message>
</context>
<context>
    <name>SystemDialComboEditorClass</name>
    <message>
        <source>旋转CW：</source>
        <translation>旋转CW：</translation>
    </message>
    <message>
        <source>旋转CCW：</source>
        <translation>旋转CCW：</translation>
    </message>
    <message>
        <source>查看引导</source>
        <translation>查看引导</translation>
    </message>
</context>
<context>
    <name>SystemHotkeyEditorClass</name>
    <message>
        <source>Tavelo Studio需要访问辅助功能才能正常启用热键功能。</source>
        <translation>Tavelo Studio需要访问辅助功能才能正常启用热键功能。</translation>
    </message>
    <message>
        <source>打开系统偏好设置</source>
        <translation>打开系统偏好设置</translation>
    </message>
    <message>
        <source>热键：</source>
        <translation>热键：</translation>
    </message>
</context>
<context>
    <name>SystemHotkeySwitchEditorClass</name>
    <message>
        <source>热键1：</source>
        <translation>热键1：</translation>
    </message>
    <message>
        <source>热键2：</source>
        <translation>热键2：</translation>
    </message>
</context>
<context>
    <name>SystemKnobHotkeyEditorClass</name>
    <message>
        <source>按/轻按：</source>
        <translation>按/轻按：</translation>
    </message>
    <message>
        <source>旋转CW：</source>
        <translation>旋转CW：</translation>
    </message>
    <message>
        <source>旋转CCW：</source>
        <translation>旋转CCW：</translation>
    </message>
    <message>
        <source>按压旋转CW：</source>
        <translation>按压旋转CW：</translation>
    </message>
    <message>
        <source>按压旋转CCW：</source>
        <translation>按压旋转CCW：</translation>
    </message>
</context>
<context>
    <name>SystemKnobMediaEditorClass</name>
    <message>
        <source>按/轻按：</source>
        <translation>按/轻按：</translation>
    </message>
    <message>
        <source>旋转：</source>
        <translation>旋转：</translation>
    </message>
    <message>
        <source>上一曲/下一曲</source>
        <translation>上一曲/下一曲</translation>
    </message>
    <message>
        <source>音量-/音量+</source>
        <translation>音量-/音量+</translation>
    </message>
</context>
<context>
    <name>SystemMultiMediaEditorClass</name>
    <message>
        <source>上一曲</source>
        <translation>上一曲</translation>
    </message>
    <message>
        <source>播放/暂停</source>
        <translation>播放/暂停</translation>
    </message>
    <message>
        <source>下一曲</source>
        <translation>下一曲</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>静音</translation>
    </message>
    <message>
        <source>音量加</source>
        <translation>音量加</translation>
    </message>
    <message>
        <source>音量减</source>
        <translation>音量减</translation>
    </message>
    <message>
        <source>热键：</source>
        <translation>热键：</translation>
    </message>
</context>
<context>
    <name>SystemOpenEditor</name>
    <message>
        <source>所有文件 (*.*)</source>
        <translation>所有文件 (*.*)</translation>
    </message>
    <message>
        <source>选择文件…</source>
        <translation>选择文件…</translation>
    </message>
</context>
<context>
    <name>SystemSmallWindowsEditor</name>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>图像 (*.jpg *.jpeg *.png *.webp *.bmp *.xpm *.tiff *.icns *.ico *.jfif *.gif)</source>
        <translation>图像 (*.jpg *.jpeg *.png *.webp *.bmp *.xpm *.tiff *.icns *.ico *.jfif *.gif)</translation>
    </message>
</context>
<context>
    <name>SystemSmallWindowsEditorClass</name>
    <message>
        <source>表盘时间</source>
        <translation>表盘时间</translation>
    </message>
    <message>
        <source>日期时间星期</source>
        <translation>日期时间星期</translation>
    </message>
    <message>
        <source>时间星期</source>
        <translation>时间星期</translation>
    </message>
    <message>
        <source>时间日期</source>
        <translation>时间日期</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>纯背景</source>
        <translation>纯背景</translation>
    </message>
    <message>
        <source>旋钮</source>
        <translation>旋钮</translation>
    </message>
    <message>
        <source>选择背景图</source>
        <translation>选择背景图</translation>
    </message>
    <message>
        <source>选择文件…</source>
        <translation>选择文件…</translation>
    </message>
    <message>
        <source>视窗预览</source>
        <translation>视窗预览</translation>
    </message>
    <message>
        <source>请先完成旋钮配置</source>
        <translation>请先完成旋钮配置</translation>
    </message>
</context>
<context>
    <name>SystemTextEditor</name>
    <message>
        <source>从剪切板粘贴</source>
        <translation>从剪切板粘贴</translation>
    </message>
    <message>
        <source>将文本粘贴到当前应用程序</source>
        <translation>将文本粘贴到当前应用程序</translation>
    </message>
    <message>
        <source>模拟输入</source>
        <translation>模拟输入</translation>
    </message>
    <message>
        <source>让文本像手动输入一样出现</source>
        <translation>让文本像手动输入一样出现</translation>
    </message>
</context>
<context>
    <name>SystemTextEditorClass</name>
    <message>
        <source>文本：</source>
        <translation>文本：</translation>
    </message>
    <message>
        <source>在发出信息后按“回车”键</source>
        <translation>在发出信息后按“回车”键</translation>
    </message>
    <message>
        <source>文本模式</source>
        <translation>文本模式</translation>
    </message>
    <message>
        <source>将文本粘贴到当前应用程序</source>
        <translation>将文本粘贴到当前应用程序</translation>
    </message>
</context>
<context>
    <name>SystemWebSiteEditor</name>
    <message>
        <source>URL：</source>
        <translation>URL：</translation>
    </message>
    <message>
        <source>浏览器：</source>
        <translation>浏览器：</translation>
    </message>
    <message>
        <source>系统默认浏览器</source>
        <translation>系统默认浏览器</translation>
    </message>
</context>
<context>
    <name>TaveloDeck</name>
    <message>
        <source>正在为当前设备升级固件，本次升级约30秒左右，过程中：</source>
        <translation>正在为当前设备升级固件，本次升级约30秒左右，过程中：</translation>
    </message>
    <message>
        <source>• 严禁拔除USB连接线</source>
        <translation>• 严禁拔除USB连接线</translation>
    </message>
    <message>
        <source>• 禁止电脑进入睡眠模式</source>
        <translation>• 禁止电脑进入睡眠模式</translation>
    </message>
    <message>
        <source>• 避免使用设备按钮</source>
        <translation>• 避免使用设备按钮</translation>
    </message>
    <message>
        <source>Tavelo Studio</source>
        <translation>Tavelo Studio</translation>
    </message>
    <message>
        <source>文件夹：%1</source>
        <translation>文件夹：%1</translation>
    </message>
    <message>
        <source>无法打开：%1</source>
        <translation>无法打开：%1</translation>
    </message>
    <message>
        <source>已连接</source>
        <translation>已连接</translation>
    </message>
    <message>
        <source>未连接</source>
        <translation>未连接</translation>
    </message>
    <message>
        <source>更新固件</source>
        <translation>更新固件</translation>
    </message>
    <message>
        <source>正在为您的设备升级蓝牙固件，请勿关闭蓝牙功能。
升级期间请保持：
• 电脑不进入睡眠或锁屏
• 不操作设备按键
提示：请确保电量充足，且设备与电脑连接稳定。</source>
        <translation>正在为您的设备升级蓝牙固件，请勿关闭蓝牙功能。
升级期间请保持：
• 电脑不进入睡眠或锁屏
• 不操作设备按键
提示：请确保电量充足，且设备与电脑连接稳定。</translation>
    </message>
    <message>
        <source>固件升级成功！</source>
        <translation>固件升级成功！</translation>
    </message>
    <message>
        <source>重启中，请等待</source>
        <translation>重启中，请等待</translation>
    </message>
    <message>
        <source>升级失败 error: %1</source>
        <translation>升级失败 error: %1</translation>
    </message>
    <message>
        <source>设备已断开连接，升级已取消。</source>
        <translation>设备已断开连接，升级已取消。</translation>
    </message>
    <message>
        <source>未检测到设备</source>
        <translation>未检测到设备</translation>
    </message>
    <message>
        <source>添加蓝牙设备</source>
        <translation>添加蓝牙设备</translation>
    </message>
    <message>
        <source>搜索WiFi设备需要定位权限，请在系统设置中开启</source>
        <translation>搜索WiFi设备需要定位权限，请在系统设置中开启</translation>
    </message>
    <message>
        <source>前往设置</source>
        <translation>前往设置</translation>
    </message>
    <message>
        <source>Random Action</source>
        <translation>Random Action</translation>
    </message>
    <message>
        <source>Multi Action</source>
        <translation>Multi Action</translation>
    </message>
    <message>
        <source>账户</source>
        <translation>账户</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>注册</source>
        <translation>注册</translation>
    </message>
    <message>
        <source>退出登录</source>
        <translation>退出登录</translation>
    </message>
    <message>
        <source>已是最新版本，不需要更新</source>
        <translation>已是最新版本，不需要更新</translation>
    </message>
    <message>
        <source>发现新固件:
• MCU 版本: %1
• APP 版本: %2

</source>
        <translation>发现新固件:
• MCU 版本: %1
• APP 版本: %2

</translation>
    </message>
    <message>
        <source>发现新 MCU 固件版本: %1

</source>
        <translation>发现新 MCU 固件版本: %1

</translation>
    </message>
    <message>
        <source>发现新 APP 固件版本: %1

</source>
        <translation>发现新 APP 固件版本: %1

</translation>
    </message>
    <message>
        <source>暂无可用升级包，当前已是最新版本</source>
        <translation>暂无可用升级包，当前已是最新版本</translation>
    </message>
    <message>
        <source>Tikora 固件升级</source>
        <translation>Tikora 固件升级</translation>
    </message>
    <message>
        <source>正在通过Wi‑Fi为WM415设备升级固件，请勿断开Wi‑Fi及电脑网络。
升级期间请保持：
• 设备持续通电，勿断电、勿操作按键
• 电脑正常运行，不进入睡眠、锁屏或休眠
提示：请确保设备供电稳定、网络连接正常，避免升级中断。</source>
        <translation>正在通过Wi‑Fi为WM415设备升级固件，请勿断开Wi‑Fi及电脑网络。
升级期间请保持：
• 设备持续通电，勿断电、勿操作按键
• 电脑正常运行，不进入睡眠、锁屏或休眠
提示：请确保设备供电稳定、网络连接正常，避免升级中断。</translation>
    </message>
    <message>
        <source>获取设备信息失败，本次升级终止</source>
        <translation>获取设备信息失败，本次升级终止</translation>
    </message>
    <message>
        <source>升级已开始，设备将自动更新并重启，请耐心等待</source>
        <translation>升级已开始，设备将自动更新并重启，请耐心等待</translation>
    </message>
    <message>
        <source>升级启动失败: %1</source>
        <translation>升级启动失败: %1</translation>
    </message>
    <message>
        <source>网络错误，升级失败: %1</source>
        <translation>网络错误，升级失败: %1</translation>
    </message>
    <message>
        <source>在线设备</source>
        <translation>在线设备</translation>
    </message>
    <message>
        <source>离线设备</source>
        <translation>离线设备</translation>
    </message>
    <message>
        <source>当前预设为：</source>
        <translation>当前预设为：</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>从右侧拖入一个操作，
将其放在上方的空按键上。</source>
        <translation>从右侧拖入一个操作，
将其放在上方的空按键上。</translation>
    </message>
    <message>
        <source>选择要配置操作的按键。</source>
        <translation>选择要配置操作的按键。</translation>
    </message>
    <message>
        <source>视窗</source>
        <translation>视窗</translation>
    </message>
    <message>
        <source>背景设置</source>
        <translation>背景设置</translation>
    </message>
    <message>
        <source>固件升级进行中，请在升级完成后再切换语言。</source>
        <translation>固件升级进行中，请在升级完成后再切换语言。</translation>
    </message>
    <message>
        <source>请重新启动软件以完成语言切换功能！</source>
        <translation>请重新启动软件以完成语言切换功能！</translation>
    </message>
    <message>
        <source>设备离线</source>
        <translation>设备离线</translation>
    </message>
    <message>
        <source>准备迁移</source>
        <translation>准备迁移</translation>
    </message>
    <message>
        <source>检测到设备未连接，无法同步设备数据，请连接设备。</source>
        <translation>检测到设备未连接，无法同步设备数据，请连接设备。</translation>
    </message>
    <message>
        <source>添加WiFi设备</source>
        <translation>添加WiFi设备</translation>
    </message>
    <message>
        <source>或使用USB连接有线设备</source>
        <translation>或使用USB连接有线设备</translation>
    </message>
    <message>
        <source>查看可支持的设备</source>
        <translation>查看可支持的设备</translation>
    </message>
    <message>
        <source>配置文件</source>
        <translation>配置文件</translation>
    </message>
    <message>
        <source>新建配置文件</source>
        <translation>新建配置文件</translation>
    </message>
    <message>
        <source>编辑配置文件</source>
        <translation>编辑配置文件</translation>
    </message>
    <message>
        <source>,请检查返回日志</source>
        <translation>,请检查返回日志</translation>
    </message>
    <message>
        <source>没收到更新数据,请检查返回日志</source>
        <translation>没收到更新数据,请检查返回日志</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>探索更多</source>
        <translation>探索更多</translation>
    </message>
    <message>
        <source>账号</source>
        <translation>账号</translation>
    </message>
    <message>
        <source>偏好设置</source>
        <translation>偏好设置</translation>
    </message>
    <message>
        <source>应用商店</source>
        <translation>应用商店</translation>
    </message>
    <message>
        <source>反馈</source>
        <translation>反馈</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>页码：</source>
        <translation>页码：</translation>
    </message>
    <message>
        <source>常见问题</source>
        <translation>常见问题</translation>
    </message>
    <message>
        <source>社区论坛</source>
        <translation>社区论坛</translation>
    </message>
    <message>
        <source>联系创始人</source>
        <translation>联系创始人</translation>
    </message>
    <message>
        <source>产品生态</source>
        <translation>产品生态</translation>
    </message>
    <message>
        <source>Tavelo Connect</source>
        <translation>Tavelo Connect</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation type="unfinished">跳过</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation type="unfinished">下一步</translation>
    </message>
    <message>
        <source>切换你的设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>在这里快速切换并管理不同设备</source>
        <translation>在这里快速切换并管理不同设备</translation>
    </message>
    <message>
        <source>预设文件切换</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>点击体验!「左右排版预设文件」，创作/办公模式一键切换，效率拉满。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>插件调整</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>右侧插件功能区分类就绪，模块清晰呈现，点击对应功能，即刻解锁高效创作姿势</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>创建预设文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>点击「+」号，创建你的Deck智能生态</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>· 使用教程</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>· 麦克风输入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>· 固件升级</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>· 休眠时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>· 降噪模式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>· 灯效模式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>使用教程</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>灯效模式</source>
        <translation type="unfinished">灯效模式</translation>
    </message>
    <message>
        <source>休眠时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>固件升级</source>
        <translation type="unfinished">固件升级</translation>
    </message>
    <message>
        <source>自动切换预设</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法在局域网中查找桌面时钟（%1）。请检查网络连接和防火墙设置。</source>
        <translation>无法在局域网中查找桌面时钟（%1）。请检查网络连接和防火墙设置。</translation>
    </message>
    <message>
        <source>日志上传失败，请检查网络连接后重试。</source>
        <translation>日志上传失败，请检查网络连接后重试。</translation>
    </message>
    <message>
        <source>无法下载更新。请检查网络连接后重试。</source>
        <translation>无法下载更新。请检查网络连接后重试。</translation>
    </message>
    <message>
        <source>无法连接更新服务。请检查网络连接后重试。</source>
        <translation>无法连接更新服务。请检查网络连接后重试。</translation>
    </message>
    <message>
        <source>更新服务暂时无法检查更新。请稍后再试。</source>
        <translation>更新服务暂时无法检查更新。请稍后再试。</translation>
    </message>
    <message>
        <source>更新服务没有返回更新信息。请稍后再试。</source>
        <translation>更新服务没有返回更新信息。请稍后再试。</translation>
    </message>
    <message>
        <source>请在系统的蓝牙设置中配对设备；配对后的设备会显示在 TaveloDeck 中。</source>
        <translation>请在系统的蓝牙设置中配对设备；配对后的设备会显示在 TaveloDeck 中。</translation>
    </message>
    <message>
        <source>预设文件“%1”有 %2 页，而一个预设文件最多 %3 页：只保留了前 %3 页。</source>
        <translation>预设文件“%1”有 %2 页，而一个预设文件最多 %3 页：只保留了前 %3 页。</translation>
    </message>
    <message>
        <source>从右侧拖入一个操作，
将其放在上方的空旋钮上。</source>
        <translation>从右侧拖入一个操作，
将其放在上方的空旋钮上。</translation>
    </message>
    <message>
        <source>预设文件“%1”有 %2 页：窗口显示其前 %3 页，其余页面仍保存在该预设文件中。</source>
        <translation>预设文件“%1”有 %2 页：窗口显示其前 %3 页，其余页面仍保存在该预设文件中。</translation>
    </message>
    <message>
        <source>预设文件 %1 超过 %2 页：窗口显示每个预设文件的前 %2 页，其余页面仍保存在该预设文件中。</source>
        <translation>预设文件 %1 超过 %2 页：窗口显示每个预设文件的前 %2 页，其余页面仍保存在该预设文件中。</translation>
    </message>
    <message>
        <source>“%1”（%2 页）</source>
        <translation>“%1”（%2 页）</translation>
    </message>
    <message>
        <source>、</source>
        <translation>、</translation>
    </message>
</context>
<context>
    <name>TikoraStrTranslations</name>
    <message>
        <source>正在连接蓝牙设备...</source>
        <translation>正在连接蓝牙设备...</translation>
    </message>
    <message>
        <source>正在扫描Wi-Fi...</source>
        <translation>正在扫描Wi-Fi...</translation>
    </message>
    <message>
        <source>正在扫描蓝牙设备...</source>
        <translation>正在扫描蓝牙设备...</translation>
    </message>
    <message>
        <source>未知设备</source>
        <translation>未知设备</translation>
    </message>
    <message>
        <source>无 Wi-Fi 硬件</source>
        <translation>无 Wi-Fi 硬件</translation>
    </message>
    <message>
        <source>Wi-Fi 已启用</source>
        <translation>Wi-Fi 已启用</translation>
    </message>
    <message>
        <source>Wi-Fi 已禁用</source>
        <translation>Wi-Fi 已禁用</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>正在下载固件包，退出后将终止升级流程，确认退出？</source>
        <translation>正在下载固件包，退出后将终止升级流程，确认退出？</translation>
    </message>
    <message>
        <source>正在升级固件，现在退出可能会导致升级失败。</source>
        <translation>正在升级固件，现在退出可能会导致升级失败。</translation>
    </message>
    <message>
        <source>确认退出</source>
        <translation>确认退出</translation>
    </message>
    <message>
        <source>继续升级</source>
        <translation>继续升级</translation>
    </message>
    <message>
        <source>设备已离线</source>
        <translation>设备已离线</translation>
    </message>
    <message>
        <source>更多建议</source>
        <translation>更多建议</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>授权</source>
        <translation>授权</translation>
    </message>
    <message>
        <source>添加WiFi设备</source>
        <translation>添加WiFi设备</translation>
    </message>
    <message>
        <source>图片文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>固件升级</source>
        <translation type="unfinished">固件升级</translation>
    </message>
    <message>
        <source>版本描述</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>更新</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 有新版本固件可更新</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级成功</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>当前固件无法完成升级,请重新尝试；</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备电量低于30%。请先充电后再尝试升级。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1. 升级期间请保持软件前台运行，请勿关闭程序或将其切至后台；
2. 全程维持软件与设备处于已连接状态；
3. 升级前请确认设备电量高于30%，保障升级顺利完成；
4. OTA 升级过程中触发返回操作，将会终止本次升级；
5. 升级时TX麦克风与RX接收器距离请勿超过1米，防止信号减弱造成升级失败。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未检测到RX接收器连接，请确认RX接收器已正确连接电脑后再试。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1. Optimize some known issues to improve User Experience.
2. Solve the problem of inconsistent linkage.</source>
        <translation>1. 优化部分已知问题，提升使用体验。
2. 解决联动不一致的问题。</translation>
    </message>
    <message>
        <source>下载中</source>
        <translation type="unfinished">下载中</translation>
    </message>
    <message>
        <source>为确保升级成功，请不要关闭或切换至后台</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级失败: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>网络异常，请检查电脑网络连接后重试。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TX and RX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TX升级中，请勿断开连接…（共 4 步，第 3 步）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RX升级中，请勿断开连接…（共 4 步，第 4 步）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在下载TX固件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TX固件下载中…（共 4 步，第 1 步）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在下载RX固件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RX固件下载中…（共 4 步，第 2 步）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RX固件下载失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TX固件下载失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级超时,请保持设备连接稳定后重新尝试。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未检测到设备连接,请确认设备已正确连接电脑后再试。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1. 升级期间请保持软件前台运行，请勿关闭程序或将其切至后台；
2. 全程维持软件与设备处于已连接状态；
3. 升级前请确认设备电量高于30%，保障升级顺利完成；
4. 在升级过程中，请不要插拔 USB，否则会升级失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>固件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 已是最新版本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备已离线，升级失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restarting, please wait</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已是最新版本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updating Bluetooth firmware for your %1 device, please do not turn off Bluetooth.
During the update please keep:
• Computer not entering sleep or lock screen
• Do not operate device buttons
Tip: Please ensure sufficient battery and stable connection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MQTT 地址</source>
        <translation>MQTT 地址</translation>
    </message>
    <message>
        <source>请输入MQTT 地址</source>
        <translation>请输入MQTT 地址</translation>
    </message>
    <message>
        <source>MQTT 端口</source>
        <translation>MQTT 端口</translation>
    </message>
    <message>
        <source>请输入MQTT 端口</source>
        <translation>请输入MQTT 端口</translation>
    </message>
    <message>
        <source>用户名</source>
        <translation>用户名</translation>
    </message>
    <message>
        <source>可选</source>
        <translation>可选</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>MQTT 前缀</source>
        <translation>MQTT 前缀</translation>
    </message>
    <message>
        <source>请输入MQTT 前缀</source>
        <translation>请输入MQTT 前缀</translation>
    </message>
    <message>
        <source>HA 自动发现</source>
        <translation>HA 自动发现</translation>
    </message>
    <message>
        <source>开</source>
        <translation>开</translation>
    </message>
    <message>
        <source>关</source>
        <translation>关</translation>
    </message>
    <message>
        <source>如何使用？</source>
        <translation>如何使用？</translation>
    </message>
    <message>
        <source>用户ID</source>
        <translation>用户ID</translation>
    </message>
    <message>
        <source>请输入用户ID</source>
        <translation>请输入用户ID</translation>
    </message>
    <message>
        <source>请输入Token</source>
        <translation>请输入Token</translation>
    </message>
    <message>
        <source>如何获取用户ID？</source>
        <translation>如何获取用户ID？</translation>
    </message>
    <message>
        <source>用户ID不能为空</source>
        <translation>用户ID不能为空</translation>
    </message>
    <message>
        <source>Token不能为空</source>
        <translation>Token不能为空</translation>
    </message>
    <message>
        <source>请输入用户名</source>
        <translation>请输入用户名</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>请输入密码</translation>
    </message>
    <message>
        <source>服务器地址</source>
        <translation>服务器地址</translation>
    </message>
    <message>
        <source>请输入服务器地址</source>
        <translation>请输入服务器地址</translation>
    </message>
    <message>
        <source>如何获取账号信息？</source>
        <translation>如何获取账号信息？</translation>
    </message>
    <message>
        <source>用户名不能为空</source>
        <translation>用户名不能为空</translation>
    </message>
    <message>
        <source>密码不能为空</source>
        <translation>密码不能为空</translation>
    </message>
    <message>
        <source>服务器地址不能为空</source>
        <translation>服务器地址不能为空</translation>
    </message>
    <message>
        <source>url</source>
        <translation>url</translation>
    </message>
    <message>
        <source>请输入Url</source>
        <translation>请输入Url</translation>
    </message>
    <message>
        <source>URL不能为空</source>
        <translation>URL不能为空</translation>
    </message>
    <message>
        <source>选择图片</source>
        <translation>选择图片</translation>
    </message>
    <message>
        <source>时间格式</source>
        <translation>时间格式</translation>
    </message>
    <message>
        <source>城市</source>
        <translation>城市</translation>
    </message>
    <message>
        <source>API密钥</source>
        <translation>API密钥</translation>
    </message>
    <message>
        <source>温度</source>
        <translation>温度</translation>
    </message>
    <message>
        <source>湿度</source>
        <translation>湿度</translation>
    </message>
    <message>
        <source>气压</source>
        <translation>气压</translation>
    </message>
    <message>
        <source>空气质量</source>
        <translation>空气质量</translation>
    </message>
    <message>
        <source>专注时长（分钟）</source>
        <translation>专注时长（分钟）</translation>
    </message>
    <message>
        <source>休息时长（分钟）</source>
        <translation>休息时长（分钟）</translation>
    </message>
    <message>
        <source>闹钟</source>
        <translation>闹钟</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>重复</source>
        <translation>重复</translation>
    </message>
    <message>
        <source>每天</source>
        <translation>每天</translation>
    </message>
    <message>
        <source>工作日</source>
        <translation>工作日</translation>
    </message>
    <message>
        <source>周末</source>
        <translation>周末</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>周一</source>
        <translation>周一</translation>
    </message>
    <message>
        <source>周二</source>
        <translation>周二</translation>
    </message>
    <message>
        <source>周三</source>
        <translation>周三</translation>
    </message>
    <message>
        <source>周四</source>
        <translation>周四</translation>
    </message>
    <message>
        <source>周五</source>
        <translation>周五</translation>
    </message>
    <message>
        <source>周六</source>
        <translation>周六</translation>
    </message>
    <message>
        <source>周日</source>
        <translation>周日</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>添加闹钟</source>
        <translation>添加闹钟</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>修改</translation>
    </message>
    <message>
        <source>图片编辑</source>
        <translation>图片编辑</translation>
    </message>
    <message>
        <source>修改图片</source>
        <translation>修改图片</translation>
    </message>
    <message>
        <source>图片预览</source>
        <translation>图片预览</translation>
    </message>
    <message>
        <source>重新上传</source>
        <translation>重新上传</translation>
    </message>
    <message>
        <source>图片导入</source>
        <translation>图片导入</translation>
    </message>
    <message>
        <source>点击或拖拽图片到此处上传，支持拓展名为jpg、png，大小为52*16像素</source>
        <translation>点击或拖拽图片到此处上传，支持拓展名为jpg、png，大小为52*16像素</translation>
    </message>
    <message>
        <source>链接导入</source>
        <translation>链接导入</translation>
    </message>
    <message>
        <source>请输入作品链接</source>
        <translation>请输入作品链接</translation>
    </message>
    <message>
        <source>如何获取DIY图像作品？</source>
        <translation>如何获取DIY图像作品？</translation>
    </message>
    <message>
        <source>上传记录</source>
        <translation>上传记录</translation>
    </message>
    <message>
        <source>最多添加 %1 个闹钟</source>
        <translation>最多添加 %1 个闹钟</translation>
    </message>
    <message>
        <source>点击搜索</source>
        <translation>点击搜索</translation>
    </message>
    <message>
        <source>%1 级</source>
        <translation>%1 级</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>%1 档</source>
        <translation>%1 档</translation>
    </message>
    <message>
        <source>高</source>
        <translation>高</translation>
    </message>
    <message>
        <source>中</source>
        <translation>中</translation>
    </message>
    <message>
        <source>低</source>
        <translation>低</translation>
    </message>
    <message>
        <source>不翻页</source>
        <translation>不翻页</translation>
    </message>
    <message>
        <source>连接中...</source>
        <translation>连接中...</translation>
    </message>
    <message>
        <source>没有找到设备</source>
        <translation>没有找到设备</translation>
    </message>
    <message>
        <source>请确认设备已开机。如仍无法搜索到设备，</source>
        <translation>请确认设备已开机。如仍无法搜索到设备，</translation>
    </message>
    <message>
        <source>可前往</source>
        <translation>可前往</translation>
    </message>
    <message>
        <source>帮助中心</source>
        <translation>帮助中心</translation>
    </message>
    <message>
        <source>查看完整排查步骤。</source>
        <translation>查看完整排查步骤。</translation>
    </message>
    <message>
        <source>重新搜索</source>
        <translation>重新搜索</translation>
    </message>
    <message>
        <source>设备连接</source>
        <translation>设备连接</translation>
    </message>
    <message>
        <source>设备正在连接Wi-Fi路由器</source>
        <translation>设备正在连接Wi-Fi路由器</translation>
    </message>
    <message>
        <source>如果进度停留在100%，可以尝试以下步骤：</source>
        <translation>如果进度停留在100%，可以尝试以下步骤：</translation>
    </message>
    <message>
        <source>1、PWD ERR：Wi-Fi信息有误，请核对名称和密码。</source>
        <translation>1、PWD ERR：Wi-Fi信息有误，请核对名称和密码。</translation>
    </message>
    <message>
        <source>2、WEAK：信号弱，请靠近路由器操作。</source>
        <translation>2、WEAK：信号弱，请靠近路由器操作。</translation>
    </message>
    <message>
        <source>仍无法解决？</source>
        <translation>仍无法解决？</translation>
    </message>
    <message>
        <source>点击查看完整排查方案</source>
        <translation>点击查看完整排查方案</translation>
    </message>
    <message>
        <source>设备列表</source>
        <translation>设备列表</translation>
    </message>
    <message>
        <source>连接</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>设备配网指导</source>
        <translation>设备配网指导</translation>
    </message>
    <message>
        <source>第一步：请使用附送的电源适配器...</source>
        <translation>第一步：请使用附送的电源适配器...</translation>
    </message>
    <message>
        <source>第二步：请确保设备已经进入配网状态...</source>
        <translation>第二步：请确保设备已经进入配网状态...</translation>
    </message>
    <message>
        <source>---确保设备在路由器10米范围内...</source>
        <translation>---确保设备在路由器10米范围内...</translation>
    </message>
    <message>
        <source>---检查您的路由器是否正常运行...</source>
        <translation>---检查您的路由器是否正常运行...</translation>
    </message>
    <message>
        <source>---检查您的设备是否远离任何会造成干扰的设备...</source>
        <translation>---检查您的设备是否远离任何会造成干扰的设备...</translation>
    </message>
    <message>
        <source>已进入配对状态，进行配网</source>
        <translation>已进入配对状态，进行配网</translation>
    </message>
    <message>
        <source>设备离线</source>
        <translation>设备离线</translation>
    </message>
    <message>
        <source>请尝试以下操作重新连接设备</source>
        <translation>请尝试以下操作重新连接设备</translation>
    </message>
    <message>
        <source>请将设备接通电源，或将设备断电后重新通电</source>
        <translation>请将设备接通电源，或将设备断电后重新通电</translation>
    </message>
    <message>
        <source>更多离线原因</source>
        <translation>更多离线原因</translation>
    </message>
    <message>
        <source>1.请确认路由器/网关已正常接电并连接网络，或尝试重启路由器/网关。</source>
        <translation>1.请确认路由器/网关已正常接电并连接网络，或尝试重启路由器/网关。</translation>
    </message>
    <message>
        <source>2.如果更换过 Wi-Fi 名称或密码，请重新绑定设备。</source>
        <translation>2.如果更换过 Wi-Fi 名称或密码，请重新绑定设备。</translation>
    </message>
    <message>
        <source>3.重新绑定设备</source>
        <translation>3.重新绑定设备</translation>
    </message>
    <message>
        <source>查看详情</source>
        <translation>查看详情</translation>
    </message>
    <message>
        <source>若仍无法解决</source>
        <translation>若仍无法解决</translation>
    </message>
    <message>
        <source>请查看</source>
        <translation>请查看</translation>
    </message>
    <message>
        <source>常见问题</source>
        <translation>常见问题</translation>
    </message>
    <message>
        <source>请开启蓝牙</source>
        <translation>请开启蓝牙</translation>
    </message>
    <message>
        <source>以便于查找附近的蓝牙设备</source>
        <translation>以便于查找附近的蓝牙设备</translation>
    </message>
    <message>
        <source>立即开启</source>
        <translation>立即开启</translation>
    </message>
    <message>
        <source>请开启Wi-Fi</source>
        <translation>请开启Wi-Fi</translation>
    </message>
    <message>
        <source>以便于对设备Wi-Fi配网</source>
        <translation>以便于对设备Wi-Fi配网</translation>
    </message>
    <message>
        <source>请开启位置</source>
        <translation>请开启位置</translation>
    </message>
    <message>
        <source>以便于查找附近的 Wi-Fi 设备</source>
        <translation>以便于查找附近的 Wi-Fi 设备</translation>
    </message>
    <message>
        <source>无法扫描蓝牙设备</source>
        <translation>无法扫描蓝牙设备</translation>
    </message>
    <message>
        <source>当前电脑未配备蓝牙硬件，因此无法发现或连接 Tikora 时钟等蓝牙设备。

解决方法：
购买一个 USB 蓝牙 5.0 适配器。
插入电脑 USB 接口并安装驱动（多数即插即用）。
重启 TaveloDeck 后重试。</source>
        <translation>当前电脑未配备蓝牙硬件，因此无法发现或连接 Tikora 时钟等蓝牙设备。

解决方法：
购买一个 USB 蓝牙 5.0 适配器。
插入电脑 USB 接口并安装驱动（多数即插即用）。
重启 TaveloDeck 后重试。</translation>
    </message>
    <message>
        <source>配网受限</source>
        <translation>配网受限</translation>
    </message>
    <message>
        <source>当前电脑未连接Wi-Fi，无法自动配网
请在已连接2.4Gz Wi-Fi的设备上运行本软件</source>
        <translation>当前电脑未连接Wi-Fi，无法自动配网
请在已连接2.4Gz Wi-Fi的设备上运行本软件</translation>
    </message>
    <message>
        <source>自动搜寻设备中....</source>
        <translation>自动搜寻设备中....</translation>
    </message>
    <message>
        <source>请尽量靠近要添加的设备</source>
        <translation>请尽量靠近要添加的设备</translation>
    </message>
    <message>
        <source>Wi-Fi 配置</source>
        <translation>Wi-Fi 配置</translation>
    </message>
    <message>
        <source>设置 Wi-Fi</source>
        <translation>设置 Wi-Fi</translation>
    </message>
    <message>
        <source>Wi-Fi 名称</source>
        <translation>Wi-Fi 名称</translation>
    </message>
    <message>
        <source>Wi-Fi 密码</source>
        <translation>Wi-Fi 密码</translation>
    </message>
    <message>
        <source>请选择 Wi-Fi</source>
        <translation>请选择 Wi-Fi</translation>
    </message>
    <message>
        <source>请输入 Wi-Fi 密码</source>
        <translation>请输入 Wi-Fi 密码</translation>
    </message>
    <message>
        <source>设备只支持 2.4GHz Wi-Fi，已为你过滤掉 5GHz Wi-Fi</source>
        <translation>设备只支持 2.4GHz Wi-Fi，已为你过滤掉 5GHz Wi-Fi</translation>
    </message>
    <message>
        <source>Wi-Fi 信息有误，请核对名称和密码</source>
        <translation>Wi-Fi 信息有误，请核对名称和密码</translation>
    </message>
    <message>
        <source>可用网络</source>
        <translation>可用网络</translation>
    </message>
    <message>
        <source>不可用网络</source>
        <translation>不可用网络</translation>
    </message>
    <message numerus="yes">
        <source>已隐藏%n个 不可用网络</source>
        <translation>
            <numerusform>已隐藏%n个 不可用网络</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>已显示%n个 不可用网络</source>
        <translation>
            <numerusform>已显示%n个 不可用网络</numerusform>
        </translation>
    </message>
    <message>
        <source>显示</source>
        <translation>显示</translation>
    </message>
    <message>
        <source>不显示</source>
        <translation>不显示</translation>
    </message>
    <message>
        <source>时</source>
        <translation>时</translation>
    </message>
    <message>
        <source>分</source>
        <translation>分</translation>
    </message>
    <message>
        <source>屏幕亮度</source>
        <translation>屏幕亮度</translation>
    </message>
    <message>
        <source>音量</source>
        <translation>音量</translation>
    </message>
    <message>
        <source>自动翻页速率</source>
        <translation>自动翻页速率</translation>
    </message>
    <message>
        <source>滚动速率</source>
        <translation>滚动速率</translation>
    </message>
    <message>
        <source>时区设置</source>
        <translation>时区设置</translation>
    </message>
    <message>
        <source>日期格式</source>
        <translation>日期格式</translation>
    </message>
    <message>
        <source>显示星期</source>
        <translation>显示星期</translation>
    </message>
    <message>
        <source>一周第一天</source>
        <translation>一周第一天</translation>
    </message>
    <message>
        <source>低电量自动休眠</source>
        <translation>低电量自动休眠</translation>
    </message>
    <message>
        <source>夜间模式</source>
        <translation>夜间模式</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>开始时间</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>结束时间</translation>
    </message>
    <message>
        <source>开始和结束时间不能相同，请调整后重试</source>
        <translation>开始和结束时间不能相同，请调整后重试</translation>
    </message>
    <message>
        <source>本机信息</source>
        <translation>本机信息</translation>
    </message>
    <message>
        <source>设备型号</source>
        <translation>设备型号</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>序列号</translation>
    </message>
    <message>
        <source>固件版本</source>
        <translation>固件版本</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>IP地址</translation>
    </message>
    <message>
        <source>Mac地址</source>
        <translation>Mac地址</translation>
    </message>
    <message>
        <source>Wi-Fi设置</source>
        <translation>Wi-Fi设置</translation>
    </message>
    <message>
        <source>重置WiFi</source>
        <translation>重置WiFi</translation>
    </message>
    <message>
        <source>未检测到设备</source>
        <translation>未检测到设备</translation>
    </message>
    <message>
        <source>专注</source>
        <translation>专注</translation>
    </message>
    <message>
        <source>放松</source>
        <translation>放松</translation>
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
        <translation>永久（每天）</translation>
    </message>
    <message>
        <source>工作日（周一至周五）</source>
        <translation>工作日（周一至周五）</translation>
    </message>
    <message>
        <source>非工作日（周六、周日）</source>
        <translation>非工作日（周六、周日）</translation>
    </message>
    <message>
        <source>一</source>
        <translation>一</translation>
    </message>
    <message>
        <source>二</source>
        <translation>二</translation>
    </message>
    <message>
        <source>三</source>
        <translation>三</translation>
    </message>
    <message>
        <source>四</source>
        <translation>四</translation>
    </message>
    <message>
        <source>五</source>
        <translation>五</translation>
    </message>
    <message>
        <source>六</source>
        <translation>六</translation>
    </message>
    <message>
        <source>日</source>
        <translation>日</translation>
    </message>
    <message>
        <source>周</source>
        <translation>周</translation>
    </message>
    <message>
        <source>编辑闹钟</source>
        <translation>编辑闹钟</translation>
    </message>
    <message>
        <source>暂无闹钟，点击下方按钮添加</source>
        <translation>暂无闹钟，点击下方按钮添加</translation>
    </message>
    <message>
        <source>如何获取Api Key</source>
        <translation>如何获取Api Key</translation>
    </message>
    <message>
        <source>气温</source>
        <translation>气温</translation>
    </message>
    <message>
        <source>空气质量指数</source>
        <translation>空气质量指数</translation>
    </message>
    <message>
        <source>城市不能为空</source>
        <translation>城市不能为空</translation>
    </message>
    <message>
        <source>城市搜索</source>
        <translation>城市搜索</translation>
    </message>
    <message>
        <source>暂无搜索结果</source>
        <translation>暂无搜索结果</translation>
    </message>
    <message>
        <source>请输入城市名称</source>
        <translation>请输入城市名称</translation>
    </message>
    <message>
        <source>收起</source>
        <translation>收起</translation>
    </message>
    <message>
        <source>只支持2.4GHzWi-Fi</source>
        <translation>只支持2.4GHzWi-Fi</translation>
    </message>
    <message>
        <source>WM415是2.4GHz设备,无法连接5GHzWi-Fi。我们已为你过滤掉不支持的网络。</source>
        <translation>WM415是2.4GHz设备,无法连接5GHzWi-Fi。我们已为你过滤掉不支持的网络。</translation>
    </message>
    <message>
        <source>双频合一</source>
        <translation>双频合一</translation>
    </message>
    <message>
        <source>如果你的路由器是(2.4G和5G同名)，请在路由器设置里单独开启一个2.4G的网络。</source>
        <translation>如果你的路由器是(2.4G和5G同名)，请在路由器设置里单独开启一个2.4G的网络。</translation>
    </message>
    <message>
        <source>查看设置教程</source>
        <translation>查看设置教程</translation>
    </message>
    <message>
        <source>Wi-Fi 名称不能包含控制字符</source>
        <translation>Wi-Fi 名称不能包含控制字符</translation>
    </message>
    <message>
        <source>Wi-Fi 名称须为 1 到 32 个字节</source>
        <translation>Wi-Fi 名称须为 1 到 32 个字节</translation>
    </message>
    <message>
        <source>Wi-Fi 密码须为 8 到 63 个英文字母、数字或符号，或 64 位十六进制数</source>
        <translation>Wi-Fi 密码须为 8 到 63 个英文字母、数字或符号，或 64 位十六进制数</translation>
    </message>
    <message>
        <source>无法找到设备，请确保设备已开启蓝牙并靠近电脑。</source>
        <translation>无法找到设备，请确保设备已开启蓝牙并靠近电脑。</translation>
    </message>
    <message>
        <source>连接设备失败，请确保设备已开机并靠近电脑后重试。</source>
        <translation>连接设备失败，请确保设备已开机并靠近电脑后重试。</translation>
    </message>
    <message>
        <source>无法读取时钟数据文件 %1，时钟的设置暂时无法保存。本次的更改会在该文件可以读取后保存；若在此之前退出程序，这些更改将会丢失。</source>
        <translation>无法读取时钟数据文件 %1，时钟的设置暂时无法保存。本次的更改会在该文件可以读取后保存；若在此之前退出程序，这些更改将会丢失。</translation>
    </message>
    <message>
        <source>时钟图片文件夹 %1 是符号链接，时钟的设置暂时无法保存。本次的更改会在它恢复为普通文件夹后保存；若在此之前退出程序，这些更改将会丢失。</source>
        <translation>时钟图片文件夹 %1 是符号链接，时钟的设置暂时无法保存。本次的更改会在它恢复为普通文件夹后保存；若在此之前退出程序，这些更改将会丢失。</translation>
    </message>
    <message>
        <source>无法写入 %1，时钟的设置暂时无法保存。本次的更改会在可以写入后保存；若在此之前退出程序，这些更改将会丢失。</source>
        <translation>无法写入 %1，时钟的设置暂时无法保存。本次的更改会在可以写入后保存；若在此之前退出程序，这些更改将会丢失。</translation>
    </message>
    <message>
        <source>等待保存到时钟数据文件 %1 的更改过多，本次运行中此后的更改将不会被保存。</source>
        <translation>等待保存到时钟数据文件 %1 的更改过多，本次运行中此后的更改将不会被保存。</translation>
    </message>
    <message>
        <source>本次对时钟的更改无法保存到 %1，已丢失。</source>
        <translation>本次对时钟的更改无法保存到 %1，已丢失。</translation>
    </message>
    <message>
        <source>时钟数据将超过 %1 能被读取的大小，时钟的设置暂时无法保存。本次的更改会在数据变小后保存；若在此之前退出程序，这些更改将会丢失。</source>
        <translation>时钟数据将超过 %1 能被读取的大小，时钟的设置暂时无法保存。本次的更改会在数据变小后保存；若在此之前退出程序，这些更改将会丢失。</translation>
    </message>
    <message>
        <source>时钟数据文件已损坏，其原样副本保存在 %1。能读出的时钟设置已保留，其余的会在时钟连接后重新读取。</source>
        <translation>时钟数据文件已损坏，其原样副本保存在 %1。能读出的时钟设置已保留，其余的会在时钟连接后重新读取。</translation>
    </message>
    <message>
        <source>时钟数据文件过大，不是时钟数据，已原样移到 %1。时钟的设置会在时钟连接后重新读取。</source>
        <translation>时钟数据文件过大，不是时钟数据，已原样移到 %1。时钟的设置会在时钟连接后重新读取。</translation>
    </message>
    <message>
        <source>部分时钟图片超出了可载入的大小，本次没有载入；时钟连接后，这里显示的图片以时钟上的为准。未载入图片的文件不会被删除，位于 %1。</source>
        <translation>部分时钟图片超出了可载入的大小，本次没有载入；时钟连接后，这里显示的图片以时钟上的为准。未载入图片的文件不会被删除，位于 %1。</translation>
    </message>
    <message>
        <source>无法把 Wi-Fi 设置交给设备:%1</source>
        <translation>无法把 Wi-Fi 设置交给设备:%1</translation>
    </message>
    <message>
        <source>局域网中有多台设备使用这个序列号，Wi-Fi 设置未发送</source>
        <translation>局域网中有多台设备使用这个序列号，Wi-Fi 设置未发送</translation>
    </message>
    <message>
        <source>设备不在局域网中，Wi-Fi 设置未发送；请确认设备已开机并联网后重试</source>
        <translation>设备不在局域网中，Wi-Fi 设置未发送；请确认设备已开机并联网后重试</translation>
    </message>
    <message>
        <source>与设备的蓝牙连接已断开，Wi-Fi 设置未发送；请返回并重新连接设备</source>
        <translation>与设备的蓝牙连接已断开，Wi-Fi 设置未发送；请返回并重新连接设备</translation>
    </message>
    <message>
        <source>设备拒绝了这些设置(代码 %1)</source>
        <translation>设备拒绝了这些设置(代码 %1)</translation>
    </message>
    <message>
        <source>BUSY时钟</source>
        <translation>BUSY时钟</translation>
    </message>
    <message>
        <source>Bilibili粉丝数</source>
        <translation>Bilibili粉丝数</translation>
    </message>
    <message>
        <source>Facebook粉丝数</source>
        <translation>Facebook粉丝数</translation>
    </message>
    <message>
        <source>Google日历</source>
        <translation>Google日历</translation>
    </message>
    <message>
        <source>Instagram粉丝数</source>
        <translation>Instagram粉丝数</translation>
    </message>
    <message>
        <source>MQTT</source>
        <translation>MQTT</translation>
    </message>
    <message>
        <source>Outlook</source>
        <translation>Outlook</translation>
    </message>
    <message>
        <source>TikTok粉丝数</source>
        <translation>TikTok粉丝数</translation>
    </message>
    <message>
        <source>X粉丝数</source>
        <translation>X粉丝数</translation>
    </message>
    <message>
        <source>YouTube粉丝数</source>
        <translation>YouTube粉丝数</translation>
    </message>
    <message>
        <source>iCloud日历</source>
        <translation>iCloud日历</translation>
    </message>
    <message>
        <source>世界时间</source>
        <translation>世界时间</translation>
    </message>
    <message>
        <source>企业微信</source>
        <translation>企业微信</translation>
    </message>
    <message>
        <source>图像创作</source>
        <translation>图像创作</translation>
    </message>
    <message>
        <source>天气</source>
        <translation>天气</translation>
    </message>
    <message>
        <source>小红书粉丝数</source>
        <translation>小红书粉丝数</translation>
    </message>
    <message>
        <source>微博粉丝数</source>
        <translation>微博粉丝数</translation>
    </message>
    <message>
        <source>抖音粉丝数</source>
        <translation>抖音粉丝数</translation>
    </message>
    <message>
        <source>拾音灯</source>
        <translation>拾音灯</translation>
    </message>
    <message>
        <source>本地IP</source>
        <translation>本地IP</translation>
    </message>
    <message>
        <source>电池电量</source>
        <translation>电池电量</translation>
    </message>
    <message>
        <source>番茄时钟</source>
        <translation>番茄时钟</translation>
    </message>
    <message>
        <source>秒表</source>
        <translation>秒表</translation>
    </message>
    <message>
        <source>记分板</source>
        <translation>记分板</translation>
    </message>
    <message>
        <source>钉钉</source>
        <translation>钉钉</translation>
    </message>
    <message>
        <source>飞书</source>
        <translation>飞书</translation>
    </message>
    <message>
        <source>此 GIF 过大，无法打开，请选择尺寸更小或帧数更少的图片</source>
        <translation>此 GIF 过大，无法打开，请选择尺寸更小或帧数更少的图片</translation>
    </message>
</context>
<context>
    <name>TimedProgressDialog</name>
    <message>
        <source>正在加载预设文件...</source>
        <translation>正在加载预设文件...</translation>
    </message>
</context>
<context>
    <name>ToastDialogImpl</name>
    <message>
        <source>保存成功</source>
        <translation>保存成功</translation>
    </message>
    <message>
        <source>删除成功</source>
        <translation>删除成功</translation>
    </message>
    <message>
        <source>导入失败</source>
        <translation>导入失败</translation>
    </message>
</context>
<context>
    <name>TourGuide</name>
    <message>
        <source>新手引导 %1 / 3</source>
        <translation>新手引导 %1 / 3</translation>
    </message>
</context>
<context>
    <name>TranslationString</name>
    <message>
        <source>按一下</source>
        <translation>按一下</translation>
    </message>
    <message>
        <source>连按两下</source>
        <translation>连按两下</translation>
    </message>
    <message>
        <source>长按</source>
        <translation>长按</translation>
    </message>
    <message>
        <source>按压旋转CCW</source>
        <translation>按压旋转CCW</translation>
    </message>
    <message>
        <source>旋转CCW</source>
        <translation>旋转CCW</translation>
    </message>
    <message>
        <source>按/轻按</source>
        <translation>按/轻按</translation>
    </message>
    <message>
        <source>旋转CW</source>
        <translation>旋转CW</translation>
    </message>
    <message>
        <source>按压旋转CW</source>
        <translation>按压旋转CW</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>主界面</source>
        <translation>主界面</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>退出</translation>
    </message>
</context>
<context>
    <name>TurnletWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
</context>
<context>
    <name>TypeControl</name>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>创建默认预设</source>
        <translation>创建默认预设</translation>
    </message>
    <message>
        <source>创建一个新的自定义预设文件</source>
        <translation>创建一个新的自定义预设文件</translation>
    </message>
    <message>
        <source>创建关联预设</source>
        <translation>创建关联预设</translation>
    </message>
    <message>
        <source>创建一个预设文件关联已有的应用程序</source>
        <translation>创建一个预设文件关联已有的应用程序</translation>
    </message>
    <message>
        <source>导入本地预设</source>
        <translation>导入本地预设</translation>
    </message>
    <message>
        <source>从电脑本地导入您的预设文件</source>
        <translation>从电脑本地导入您的预设文件</translation>
    </message>
</context>
<context>
    <name>TypeWidget</name>
    <message>
        <source>预设文件名字不能为空，请重新输入</source>
        <translation>预设文件名字不能为空，请重新输入</translation>
    </message>
    <message>
        <source>该名称已被占用，请重试</source>
        <translation>该名称已被占用，请重试</translation>
    </message>
</context>
<context>
    <name>UiStrings</name>
    <message>
        <source>功能类型匹配</source>
        <translation>功能类型匹配</translation>
    </message>
    <message>
        <source>功能类型与设备键位对应</source>
        <translation>功能类型与设备键位对应</translation>
    </message>
    <message>
        <source>旋钮功能，仅支持拖拽至旋钮键位；</source>
        <translation>旋钮功能，仅支持拖拽至旋钮键位；</translation>
    </message>
    <message>
        <source>按键功能，仅支持拖拽至按键键位。</source>
        <translation>按键功能，仅支持拖拽至按键键位。</translation>
    </message>
    <message>
        <source>全新 POP 功能</source>
        <translation>全新 POP 功能</translation>
    </message>
    <message>
        <source>快速切换插件或预设</source>
        <translation>快速切换插件或预设</translation>
    </message>
    <message>
        <source>按键唤出弹窗 → 旋钮选择 → 按压旋钮确认</source>
        <translation>按键唤出弹窗 → 旋钮选择 → 按压旋钮确认</translation>
    </message>
    <message>
        <source>功能弹窗</source>
        <translation>功能弹窗</translation>
    </message>
    <message>
        <source>鼠标双击进入设置</source>
        <translation>鼠标双击进入设置</translation>
    </message>
    <message>
        <source>将插件或预设拖入圆环，即可完成配置</source>
        <translation>将插件或预设拖入圆环，即可完成配置</translation>
    </message>
    <message>
        <source>预设弹窗</source>
        <translation>预设弹窗</translation>
    </message>
    <message>
        <source>快速切换预设</source>
        <translation>快速切换预设</translation>
    </message>
    <message>
        <source>按顺序读取当前预设，自动分配至圆环</source>
        <translation>按顺序读取当前预设，自动分配至圆环</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>跳过</translation>
    </message>
    <message>
        <source>上一步</source>
        <translation>上一步</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>下一步</translation>
    </message>
    <message>
        <source>开始体验</source>
        <translation>开始体验</translation>
    </message>
    <message>
        <source>锁定麦克风选择</source>
        <translation>锁定麦克风选择</translation>
    </message>
    <message>
        <source>手动绑定麦克风设备。</source>
        <translation>手动绑定麦克风设备。</translation>
    </message>
    <message>
        <source>开启后，系统更改麦克风时不能选择。</source>
        <translation>开启后，系统更改麦克风时不能选择。</translation>
    </message>
    <message>
        <source>未识别到任何输入设备</source>
        <translation>未识别到任何输入设备</translation>
    </message>
    <message>
        <source>不保存并退出？</source>
        <translation>不保存并退出？</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>最近使用图片</source>
        <translation>最近使用图片</translation>
    </message>
    <message>
        <source>暂无最近使用图片</source>
        <translation>暂无最近使用图片</translation>
    </message>
    <message>
        <source>该应用已有绑定预设</source>
        <translation>该应用已有绑定预设</translation>
    </message>
    <message>
        <source>已有预设绑定此应用，新建预设将无法自动关联，是否继续创建？</source>
        <translation>已有预设绑定此应用，新建预设将无法自动关联，是否继续创建？</translation>
    </message>
    <message>
        <source>鼠标左键</source>
        <translation>鼠标左键</translation>
    </message>
    <message>
        <source>鼠标右键</source>
        <translation>鼠标右键</translation>
    </message>
    <message>
        <source>鼠标中键</source>
        <translation>鼠标中键</translation>
    </message>
    <message>
        <source>滚轮向上</source>
        <translation>滚轮向上</translation>
    </message>
    <message>
        <source>滚轮向下</source>
        <translation>滚轮向下</translation>
    </message>
    <message>
        <source>鼠标侧键前进</source>
        <translation>鼠标侧键前进</translation>
    </message>
    <message>
        <source>鼠标侧键后退</source>
        <translation>鼠标侧键后退</translation>
    </message>
    <message>
        <source>修饰键</source>
        <translation>修饰键</translation>
    </message>
    <message>
        <source>字母</source>
        <translation>字母</translation>
    </message>
    <message>
        <source>数字符号</source>
        <translation>数字符号</translation>
    </message>
    <message>
        <source>功能键</source>
        <translation>功能键</translation>
    </message>
    <message>
        <source>F键</source>
        <translation>F键</translation>
    </message>
    <message>
        <source>数字小键盘</source>
        <translation>数字小键盘</translation>
    </message>
    <message>
        <source>鼠标键</source>
        <translation>鼠标键</translation>
    </message>
    <message>
        <source>按下键位或从下方添选</source>
        <translation>按下键位或从下方添选</translation>
    </message>
    <message>
        <source>区分左/右修饰键</source>
        <translation>区分左/右修饰键</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>添选鼠标键位</source>
        <translation>添选鼠标键位</translation>
    </message>
    <message>
        <source>添加键盘键位</source>
        <translation>添加键盘键位</translation>
    </message>
    <message>
        <source>删除设备</source>
        <translation>删除设备</translation>
    </message>
    <message>
        <source>隐藏菜单栏图标：</source>
        <translation>隐藏菜单栏图标：</translation>
    </message>
    <message>
        <source>麦克风输入：</source>
        <translation>麦克风输入：</translation>
    </message>
    <message>
        <source>已离线</source>
        <translation>已离线</translation>
    </message>
    <message>
        <source>完成里面的动作后，自动返回上一页面</source>
        <translation>完成里面的动作后，自动返回上一页面</translation>
    </message>
    <message>
        <source>唤醒时显示提示文案</source>
        <translation>唤醒时显示提示文案</translation>
    </message>
    <message>
        <source>提示：</source>
        <translation>提示：</translation>
    </message>
    <message>
        <source>此功能将按预设顺序自动调用配置，且不支持手动配置</source>
        <translation>此功能将按预设顺序自动调用配置，且不支持手动配置</translation>
    </message>
    <message>
        <source>点击开始录入键位</source>
        <translation>点击开始录入键位</translation>
    </message>
    <message>
        <source>是否要删除此设备？</source>
        <translation type="unfinished">是否要删除此设备？</translation>
    </message>
    <message>
        <source>与设备关联的配置文件将被删除。</source>
        <translation type="unfinished">与设备关联的配置文件将被删除。</translation>
    </message>
    <message>
        <source>请先断开再删除</source>
        <translation>请先断开再删除</translation>
    </message>
</context>
<context>
    <name>Wait</name>
    <message>
        <source>正在等待</source>
        <translation type="unfinished"></translation>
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
        <translation>现在有新版本的 Tavelo Studio!</translation>
    </message>
    <message>
        <source>软件更新</source>
        <translation>软件更新</translation>
    </message>
    <message>
        <source>Tavelo Studio %1 现在可用 -- 您的当前版本是 %2 . 
是否要立即安装?</source>
        <translation>Tavelo Studio %1 现在可用 -- 您的当前版本是 %2 . 
是否要立即安装?</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>下载失败,可能是新版本地址异常!</source>
        <translation>下载失败,可能是新版本地址异常!</translation>
    </message>
    <message>
        <source>确定要取消升级吗？</source>
        <translation>确定要取消升级吗？</translation>
    </message>
    <message>
        <source>取消后应用将关闭，下次启动仍会提示升级哦～</source>
        <translation>取消后应用将关闭，下次启动仍会提示升级哦～</translation>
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
        <translation>跳过此版本</translation>
    </message>
    <message>
        <source>稍后提示</source>
        <translation>稍后提示</translation>
    </message>
    <message>
        <source>安装更新</source>
        <translation>安装更新</translation>
    </message>
    <message>
        <source>查看更新内容</source>
        <translation>查看更新内容</translation>
    </message>
    <message>
        <source>下载已拒绝:未加密的 http 地址,且没有校验值</source>
        <translation>下载已拒绝:未加密的 http 地址,且没有校验值</translation>
    </message>
    <message>
        <source>下载已拒绝:新版本的地址不被允许</source>
        <translation>下载已拒绝:新版本的地址不被允许</translation>
    </message>
    <message>
        <source>下载已拒绝:更新没有给出有效的校验值</source>
        <translation>下载已拒绝:更新没有给出有效的校验值</translation>
    </message>
</context>
<context>
    <name>SearchBox</name>
    <message>
        <source>请输入城市名称</source>
        <translation>请输入城市名称</translation>
    </message>
</context>
<context>
    <name>SearchResultList</name>
    <message>
        <source>暂无搜索结果</source>
        <translation>暂无搜索结果</translation>
    </message>
</context>
<context>
    <name>citysearcher</name>
    <message>
        <source>城市搜索</source>
        <translation>城市搜索</translation>
    </message>
</context>
<context>
    <name>AccountDialog</name>
    <message>
        <source>输入验证码</source>
        <translation>输入验证码</translation>
    </message>
    <message>
        <source>发送验证码</source>
        <translation>发送验证码</translation>
    </message>
    <message>
        <source>输入手机号码或者邮箱地址</source>
        <translation>输入手机号码或者邮箱地址</translation>
    </message>
    <message>
        <source>输入密码</source>
        <translation>输入密码</translation>
    </message>
    <message>
        <source>输入昵称</source>
        <translation>输入昵称</translation>
    </message>
    <message>
        <source>确认并登录</source>
        <translation>确认并登录</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>注册</source>
        <translation>注册</translation>
    </message>
    <message>
        <source>忘记密码</source>
        <translation>忘记密码</translation>
    </message>
    <message>
        <source>已有账号？</source>
        <translation>已有账号？</translation>
    </message>
    <message>
        <source>立即登录</source>
        <translation>立即登录</translation>
    </message>
    <message>
        <source>还没有账号？</source>
        <translation>还没有账号？</translation>
    </message>
    <message>
        <source>立即注册</source>
        <translation>立即注册</translation>
    </message>
    <message>
        <source>忘记密码？</source>
        <translation>忘记密码？</translation>
    </message>
    <message>
        <source>返回登录</source>
        <translation>返回登录</translation>
    </message>
    <message>
        <source>无法在这台电脑上保存账号。请确认磁盘有可用空间、设置文件夹可以写入，然后重试。</source>
        <translation>无法在这台电脑上保存账号。请确认磁盘有可用空间、设置文件夹可以写入，然后重试。</translation>
    </message>
    <message>
        <source>账号服务的地址 %1 被拒绝：只能使用 https 地址，或指向本机（localhost 或回环地址）的 http 地址。</source>
        <translation>账号服务的地址 %1 被拒绝：只能使用 https 地址，或指向本机（localhost 或回环地址）的 http 地址。</translation>
    </message>
    <message>
        <source>账号服务的地址 %1 被拒绝：地址中不能包含用户名或密码。</source>
        <translation>账号服务的地址 %1 被拒绝：地址中不能包含用户名或密码。</translation>
    </message>
</context>
<context>
    <name>MarketplaceWidget</name>
    <message>
        <source>探索更多插件、预设文件、图标 </source>
        <translation>探索更多插件、预设文件、图标 </translation>
    </message>
    <message>
        <source>反馈</source>
        <translation>反馈</translation>
    </message>
    <message>
        <source>点击反馈需求</source>
        <translation>点击反馈需求</translation>
    </message>
    <message>
        <source>应用市场</source>
        <translation>应用市场</translation>
    </message>
    <message>
        <source>Popular</source>
        <translation>Popular</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>Recent</translation>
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
        <translation>插件</translation>
    </message>
    <message>
        <source>预设文件</source>
        <translation>预设文件</translation>
    </message>
    <message>
        <source>图标</source>
        <translation>图标</translation>
    </message>
    <message>
        <source>发现</source>
        <translation>发现</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>排序</source>
        <translation>排序</translation>
    </message>
    <message>
        <source>类别</source>
        <translation>类别</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>未找到，点击这里提交反馈</source>
        <translation>未找到，点击这里提交反馈</translation>
    </message>
    <message>
        <source>产品数据为空, 重新查询. 第</source>
        <translation>产品数据为空, 重新查询. 第</translation>
    </message>
    <message>
        <source>/3次. </source>
        <translation>/3次. </translation>
    </message>
    <message>
        <source>全部查询结束</source>
        <translation>全部查询结束</translation>
    </message>
    <message>
        <source>无法连接应用市场服务（%1）。请检查网络连接，然后点击“刷新”。</source>
        <translation>无法连接应用市场服务（%1）。请检查网络连接，然后点击“刷新”。</translation>
    </message>
    <message>
        <source>无法连接应用市场服务（%1），正在重试（第 %2 次，共 3 次）...</source>
        <translation>无法连接应用市场服务（%1），正在重试（第 %2 次，共 3 次）...</translation>
    </message>
    <message>
        <source>正在读取应用市场的目录...</source>
        <translation>正在读取应用市场的目录...</translation>
    </message>
    <message>
        <source>应用市场服务出错:%1。请稍后点击“刷新”重试。</source>
        <translation>应用市场服务出错:%1。请稍后点击“刷新”重试。</translation>
    </message>
    <message>
        <source>应用市场服务出错:%1。正在重试（第 %2 次，共 3 次）...</source>
        <translation>应用市场服务出错:%1。正在重试（第 %2 次，共 3 次）...</translation>
    </message>
</context>
<context>
    <name>PlaceWidget</name>
    <message>
        <source>安装</source>
        <translation>安装</translation>
    </message>
    <message>
        <source>下载</source>
        <translation>下载</translation>
    </message>
    <message>
        <source>已安装</source>
        <translation>已安装</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>安裝中...</source>
        <translation>安裝中...</translation>
    </message>
    <message>
        <source>无法安装：应用市场没有返回下载地址。请检查网络连接后重试。</source>
        <translation>无法安装：应用市场没有返回下载地址。请检查网络连接后重试。</translation>
    </message>
</context>
<context>
    <name>SearchLineEdit</name>
    <message>
        <source>搜索插件、预设文件、图标等</source>
        <translation>搜索插件、预设文件、图标等</translation>
    </message>
</context>
<context>
    <name>PlacePluginWidget</name>
    <message>
        <source>应用1</source>
        <translation>应用1</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Tavelo</source>
        <translation>Tavelo</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
</context>
<context>
    <name>PlaceProfileWidget</name>
    <message>
        <source>应用1</source>
        <translation>应用1</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>作者</source>
        <translation>作者</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
</context>
<context>
    <name>PlaceIconWidget</name>
    <message>
        <source>应用1</source>
        <translation>应用1</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>作者</source>
        <translation>作者</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
</context>
<context>
    <name>ProductInformationWidget</name>
    <message>
        <source>返回</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>简介：</source>
        <translation>简介：</translation>
    </message>
    <message>
        <source>功能描述：</source>
        <translation>功能描述：</translation>
    </message>
    <message>
        <source>更新日期：</source>
        <translation>更新日期：</translation>
    </message>
    <message>
        <source>版本：</source>
        <translation>版本：</translation>
    </message>
    <message>
        <source>附加链接</source>
        <translation>附加链接</translation>
    </message>
</context>
<context>
    <name>StylePreviewTile</name>
    <message>
        <source>预览</source>
        <translation>预览</translation>
    </message>
</context>
<context>
    <name>ActionManager</name>
    <message>
        <source>没有可用的音频输出设备，无法播放声音。请连接扬声器或耳机后重试。</source>
        <translation>没有可用的音频输出设备，无法播放声音。请连接扬声器或耳机后重试。</translation>
    </message>
</context>
<context>
    <name>ApiError</name>
    <message>
        <source>Tavelo 云服务拒绝了请求。请稍后再试。</source>
        <translation>Tavelo 云服务拒绝了请求。请稍后再试。</translation>
    </message>
    <message>
        <source>Tavelo 云服务拒绝了请求：%1</source>
        <translation>Tavelo 云服务拒绝了请求：%1</translation>
    </message>
    <message>
        <source>Tavelo 云服务返回的应答无法读取。请稍后再试。</source>
        <translation>Tavelo 云服务返回的应答无法读取。请稍后再试。</translation>
    </message>
    <message>
        <source>无法连接 Tavelo 云服务。请检查网络连接后重试。</source>
        <translation>无法连接 Tavelo 云服务。请检查网络连接后重试。</translation>
    </message>
    <message>
        <source>有字段为空。请填写所有字段后再保存。</source>
        <translation>有字段为空。请填写所有字段后再保存。</translation>
    </message>
    <message>
        <source>条目无法准备发送。请缩短过长的条目后再保存。</source>
        <translation>条目无法准备发送。请缩短过长的条目后再保存。</translation>
    </message>
    <message>
        <source>Tavelo 云服务请求失败：%1。请稍后再试。</source>
        <translation>Tavelo 云服务请求失败：%1。请稍后再试。</translation>
    </message>
</context>
<context>
    <name>DeviceController</name>
    <message>
        <source>此电脑的蓝牙已关闭。请在系统设置中开启蓝牙，然后重试。</source>
        <translation>此电脑的蓝牙已关闭。请在系统设置中开启蓝牙，然后重试。</translation>
    </message>
</context>
<context>
    <name>ReplyFailure</name>
    <message>
        <source>应答无法读取</source>
        <translation>应答无法读取</translation>
    </message>
    <message>
        <source>没有及时应答</source>
        <translation>没有及时应答</translation>
    </message>
    <message>
        <source>应答过大</source>
        <translation>应答过大</translation>
    </message>
    <message>
        <source>地址不被允许:%1</source>
        <translation>地址不被允许:%1</translation>
    </message>
    <message>
        <source>服务器应答出错(HTTP %1)</source>
        <translation>服务器应答出错(HTTP %1)</translation>
    </message>
    <message>
        <source>连接被拒绝(%1)</source>
        <translation>连接被拒绝(%1)</translation>
    </message>
    <message>
        <source>找不到主机(%1)</source>
        <translation>找不到主机(%1)</translation>
    </message>
    <message>
        <source>应答前连接已断开</source>
        <translation>应答前连接已断开</translation>
    </message>
    <message>
        <source>重定向过多</source>
        <translation>重定向过多</translation>
    </message>
    <message>
        <source>无法建立安全连接</source>
        <translation>无法建立安全连接</translation>
    </message>
    <message>
        <source>请求已取消</source>
        <translation>请求已取消</translation>
    </message>
    <message>
        <source>网络错误(%1)</source>
        <translation>网络错误(%1)</translation>
    </message>
    <message>
        <source>服务器发送的数据超出其应答,连接已关闭</source>
        <translation>服务器发送的数据超出其应答,连接已关闭</translation>
    </message>
</context>
<context>
    <name>DeviceProtocolError</name>
    <message>
        <source>时钟拒绝了请求</source>
        <translation>时钟拒绝了请求</translation>
    </message>
    <message>
        <source>时钟拒绝了请求:%1</source>
        <translation>时钟拒绝了请求:%1</translation>
    </message>
    <message>
        <source>时钟拒绝了请求(代码 %1)</source>
        <translation>时钟拒绝了请求(代码 %1)</translation>
    </message>
    <message>
        <source>时钟拒绝了请求(代码 %1):%2</source>
        <translation>时钟拒绝了请求(代码 %1):%2</translation>
    </message>
</context>
<context>
    <name>TikoraLocale</name>
    <message>
        <source>更新服务拒绝了检查(代码 %1)</source>
        <translation>更新服务拒绝了检查(代码 %1)</translation>
    </message>
    <message>
        <source>更新服务拒绝了检查(代码 %1):%2</source>
        <translation>更新服务拒绝了检查(代码 %1):%2</translation>
    </message>
    <message>
        <source>更新服务拒绝了检查:%1</source>
        <translation>更新服务拒绝了检查:%1</translation>
    </message>
    <message>
        <source>更新服务拒绝了检查。请稍后再试。</source>
        <translation>更新服务拒绝了检查。请稍后再试。</translation>
    </message>
</context>
<context>
    <name>PopKeyPanel</name>
    <message>
        <source>功能弹窗不支持这个操作。</source>
        <translation>功能弹窗不支持这个操作。</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>删除</translation>
    </message>
</context>
</TS>
