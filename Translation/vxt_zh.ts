<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>MainWindow</name>
    <message>
        <source>A firmware update is running. Close the program when it has finished: stopping it now could leave the camera unusable.</source>
        <translation>固件正在升级。请在升级完成后再关闭程序：现在停止可能导致相机无法使用。</translation>
    </message>
    <message>
        <source>Calidra</source>
        <translation>Calidra</translation>
    </message>
    <message>
        <source>The camera layer could not be started</source>
        <translation>设备接口无法启动</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Meter</source>
        <translation>米</translation>
    </message>
    <message>
        <source>Feet</source>
        <translation>英尺</translation>
    </message>
</context>
<context>
    <name>QCtrlModuleWidget</name>
    <message>
        <source>VideoPreview</source>
        <translation>视频预览</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>DeviceInfo</source>
        <translation>设备信息</translation>
    </message>
    <message>
        <source>ImageInfo</source>
        <translation>图像参数</translation>
    </message>
    <message>
        <source>Heat map analysis</source>
        <translation>热图分析</translation>
    </message>
    <message>
        <source>Advanced Settings</source>
        <translation>高级设置</translation>
    </message>
    <message>
        <source>Image Correction</source>
        <translation>图像校正</translation>
    </message>
    <message>
        <source>Temp Calibration</source>
        <translation>温度校准</translation>
    </message>
    <message>
        <source>Device is recording.</source>
        <translation>设备录像中</translation>
    </message>
    <message>
        <source>Device is sleeping</source>
        <translation>设备休眠中</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>AdvancedPage</source>
        <translation>高级设置</translation>
    </message>
</context>
<context>
    <name>QTitleWidget</name>
    <message>
        <source>checkLanguage</source>
        <translation>切换语言</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>最大化</translation>
    </message>
    <message>
        <source>Resize</source>
        <translation>还原</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Save failed</source>
        <translation>保存失败</translation>
    </message>
    <message>
        <source>The language could not be stored in Config.ini. %1 The next start uses the earlier one.</source>
        <translation>语言未能保存到 Config.ini。%1下次启动仍使用之前的语言。</translation>
    </message>
</context>
<context>
    <name>QAboutDlg</name>
    <message>
        <source>VersionInfo</source>
        <translation>客户端信息</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>CopyRight</source>
        <translation>版权</translation>
    </message>
    <message>
        <source>openSourceInfo</source>
        <translation>开源信息</translation>
    </message>
    <message>
        <source>Open Source License</source>
        <translation>开源许可</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Path open failed</source>
        <translation>打开文件夹失败</translation>
    </message>
</context>
<context>
    <name>QLoadingMsgDlg</name>
    <message>
        <source>Please Wait</source>
        <translation>请等待</translation>
    </message>
    <message>
        <source>An operation is running. Close the window when it has finished: stopping it now could leave its work half done.</source>
        <translation>操作正在进行。请在完成后再关闭窗口：现在停止可能使操作只完成一半。</translation>
    </message>
</context>
<context>
    <name>QMessageboxDlg</name>
    <message>
        <source>OK</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>不保存</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>提示</translation>
    </message>
</context>
<context>
    <name>QPasswordDlg</name>
    <message>
        <source>OK</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Password error</source>
        <translation>密码错误</translation>
    </message>
</context>
<context>
    <name>QPicCtrlWidget</name>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
</context>
<context>
    <name>QDevInfo</name>
    <message>
        <source>Device Name</source>
        <translation>设备名称</translation>
    </message>
    <message>
        <source>Device Type</source>
        <translation>设备类型</translation>
    </message>
    <message>
        <source>DeviceResolution</source>
        <translation>分辨率</translation>
    </message>
    <message>
        <source>DeviceSN</source>
        <translation>序列号</translation>
    </message>
    <message>
        <source>SoftwareVersionInfo</source>
        <translation>软件版本</translation>
    </message>
    <message>
        <source>Temperature measurement</source>
        <translation>测温型</translation>
    </message>
    <message>
        <source>Observation</source>
        <translation>观测型</translation>
    </message>
    <message>
        <source>Failed to get device information</source>
        <translation>获取设备信息失败</translation>
    </message>
</context>
<context>
    <name>QImageCorrectModule</name>
    <message>
        <source>This module must be operated under the guidance of the manufacturer's professional personnel,otherwise, it may result in image abnormalities!</source>
        <translation>该模块需在厂商专业人员指导下进行操作，否则可能会导致图像异常！</translation>
    </message>
    <message>
        <source>NUC</source>
        <translation>NUC</translation>
    </message>
    <message>
        <source>SFFC</source>
        <translation>SFFC</translation>
    </message>
    <message>
        <source>DeltaB</source>
        <translation>DFC</translation>
    </message>
    <message>
        <source>DPC</source>
        <translation>BPC</translation>
    </message>
</context>
<context>
    <name>QLoginSetting</name>
    <message>
        <source>Connect device</source>
        <translation>连接设备</translation>
    </message>
    <message>
        <source>Connection type</source>
        <translation>连接方式</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>设备</translation>
    </message>
    <message>
        <source>UVC</source>
        <translation>UVC</translation>
    </message>
    <message>
        <source>Serial port</source>
        <translation>串口</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Device not found.</source>
        <translation>未找到设备。</translation>
    </message>
    <message>
        <source>Failed to switch the connection type</source>
        <translation>切换连接方式失败</translation>
    </message>
    <message>
        <source>The camera list</source>
        <translation>相机列表</translation>
    </message>
</context>
<context>
    <name>QVideoWndWidget</name>
    <message>
        <source>AddBP</source>
        <translation>添加坏点</translation>
    </message>
    <message>
        <source>DeleteBP</source>
        <translation>删除坏点</translation>
    </message>
    <message>
        <source>DeleteAllBP</source>
        <translation>删除所有坏点</translation>
    </message>
    <message>
        <source>AddBPCol</source>
        <translation>添加坏列</translation>
    </message>
    <message>
        <source>DeleteBPCol</source>
        <translation>删除坏列</translation>
    </message>
    <message>
        <source>DeleteAllBPCol</source>
        <translation>删除所有坏列</translation>
    </message>
    <message>
        <source>ImageSize</source>
        <translation>调整大小</translation>
    </message>
    <message>
        <source>Sleeping</source>
        <translation>休眠中</translation>
    </message>
    <message>
        <source>The bad pixel is set</source>
        <translation>相同坏点已存在</translation>
    </message>
    <message>
        <source>The bad column is set</source>
        <translation>相同坏列已存在</translation>
    </message>
    <message>
        <source>There are adjacent bad columns</source>
        <translation>此坏列旁已有相邻坏列</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all bad point markers?</source>
        <translation>请确认是否删除所有坏点?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all bad column markers?</source>
        <translation>请确认是否删除所有坏列?</translation>
    </message>
    <message>
        <source>QVideoWndWidget</source>
        <translation>视频</translation>
    </message>
</context>
<context>
    <name>QVideoHistogram</name>
    <message>
        <source>Y-Histogram count</source>
        <translation>Y直方图统计</translation>
    </message>
</context>
<context>
    <name>QVideoPreviewModuleWidget</name>
    <message>
        <source>White Hot</source>
        <translation>白热</translation>
    </message>
    <message>
        <source>Black Hot</source>
        <translation>黑热</translation>
    </message>
    <message>
        <source>Fusion</source>
        <translation>融合</translation>
    </message>
    <message>
        <source>Rainbow</source>
        <translation>彩虹</translation>
    </message>
    <message>
        <source>Golden-fall</source>
        <translation>金秋</translation>
    </message>
    <message>
        <source>Fifth-day</source>
        <translation>五彩</translation>
    </message>
    <message>
        <source>Iron Red</source>
        <translation>铁红</translation>
    </message>
    <message>
        <source>Amber</source>
        <translation>琥珀</translation>
    </message>
    <message>
        <source>Jade</source>
        <translation>玉石</translation>
    </message>
    <message>
        <source>Sunset</source>
        <translation>日落</translation>
    </message>
    <message>
        <source>Ice fire</source>
        <translation>冰火</translation>
    </message>
    <message>
        <source>Oil-Paint</source>
        <translation>油画</translation>
    </message>
    <message>
        <source>Pomegranate</source>
        <translation>石榴</translation>
    </message>
    <message>
        <source>Emerald</source>
        <translation>翡翠</translation>
    </message>
    <message>
        <source>Spring</source>
        <translation>春</translation>
    </message>
    <message>
        <source>Summer</source>
        <translation>夏</translation>
    </message>
    <message>
        <source>Autumn</source>
        <translation>秋</translation>
    </message>
    <message>
        <source>Winter</source>
        <translation>冬</translation>
    </message>
    <message>
        <source>Thermal Detection</source>
        <translation>热检测</translation>
    </message>
    <message>
        <source>Aurora</source>
        <translation>极光</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>断开连接</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>唤醒</translation>
    </message>
    <message>
        <source>Sleep</source>
        <translation>休眠</translation>
    </message>
    <message>
        <source>Disconnect the device?</source>
        <translation>是否断开设备连接？</translation>
    </message>
    <message>
        <source>Device connect fail prompt1</source>
        <translation>设备已断开，请检查：</translation>
    </message>
    <message>
        <source>Device connect failed, please check:</source>
        <translation>设备连接失败，请检查：</translation>
    </message>
    <message>
        <source>Device connect fail prompt2</source>
        <translation>1. 设备与电脑之间的线缆是否插好</translation>
    </message>
    <message>
        <source>Device connect fail prompt3</source>
        <translation>2. 设备连接后通信准备约需7秒，请稍后重试</translation>
    </message>
    <message>
        <source>Device Thermal Fail, Please reconnect.</source>
        <translation>设备测温功能启动失败，请重新连接。</translation>
    </message>
    <message>
        <source>Device Real Play Fail, Please reconnect.</source>
        <translation>设备视频播放失败，请重新连接。</translation>
    </message>
    <message>
        <source>Device is not connect.</source>
        <translation>设备未连接</translation>
    </message>
    <message>
        <source>Video is freezing.</source>
        <translation>视频已冻结</translation>
    </message>
    <message>
        <source>Device is recording.</source>
        <translation>设备录像中</translation>
    </message>
    <message>
        <source>Fail to close sleep mode.</source>
        <translation>退出休眠失败</translation>
    </message>
    <message>
        <source>Fail to start sleep mode.</source>
        <translation>进入休眠失败</translation>
    </message>
    <message>
        <source>The drawing area is too small</source>
        <translation>绘制区域太小</translation>
    </message>
    <message>
        <source>Set Temperature Param Fail</source>
        <translation>设置测温参数失败</translation>
    </message>
    <message>
        <source>Device is sleeping</source>
        <translation>设备休眠中</translation>
    </message>
    <message>
        <source>Colorization Set Fail.</source>
        <translation>伪彩设置失败</translation>
    </message>
    <message>
        <source>Get Color Fail.</source>
        <translation>获取伪彩失败</translation>
    </message>
    <message>
        <source>Freeze</source>
        <translation>冻结</translation>
    </message>
    <message>
        <source>Hot spot</source>
        <translation>最高温</translation>
    </message>
    <message>
        <source>Cold spot</source>
        <translation>最低温</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>拍照</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>录像</translation>
    </message>
    <message>
        <source>Operate succeed</source>
        <translation>操作成功</translation>
    </message>
    <message>
        <source>Failed to FFC</source>
        <translation>FFC失败</translation>
    </message>
    <message>
        <source>Error Code</source>
        <translation>错误码</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>N/A</translation>
    </message>
    <message>
        <source>Get Temperature Param Fail</source>
        <translation>获取测温参数失败</translation>
    </message>
    <message>
        <source>Recording Start</source>
        <translation>开始录像</translation>
    </message>
    <message>
        <source>Recording Failed</source>
        <translation>录像失败</translation>
    </message>
    <message>
        <source>Record Path Not Exit</source>
        <translation>录像路径不存在</translation>
    </message>
    <message>
        <source>Record folder cannot be written</source>
        <translation>录像文件夹无法写入</translation>
    </message>
    <message>
        <source>Record path is not a folder</source>
        <translation>录像路径不是文件夹</translation>
    </message>
    <message>
        <source>DiskFreeSpace Not Enough</source>
        <translation>磁盘剩余空间不足</translation>
    </message>
    <message>
        <source>Alarm has occurred, manual recording stop</source>
        <translation>发生报警，手动录像停止</translation>
    </message>
    <message>
        <source>Unknown Error</source>
        <translation>未知错误</translation>
    </message>
    <message>
        <source>The recording stopped: the disk is full.</source>
        <translation>录像已停止：磁盘已满。</translation>
    </message>
    <message>
        <source>The recording stopped: its file could not be written.</source>
        <translation>录像已停止：录像文件无法写入。</translation>
    </message>
    <message>
        <source>The recording stopped: its next file could not be opened (%1).</source>
        <translation>录像已停止：无法打开下一个录像文件（%1）。</translation>
    </message>
    <message>
        <source>The recording finished with gaps.</source>
        <translation>录像已结束，但存在缺失的片段。</translation>
    </message>
    <message>
        <source>Nothing of %1 could be kept; the file was removed.</source>
        <translation>%1 中没有可保留的内容，该文件已删除。</translation>
    </message>
    <message>
        <source>Camera stalls: %2, %1 s in all without a frame; the video holds its last picture there.</source>
        <translation>相机中断：%2 次，共 %1 秒未发送画面；视频在这些时段停留在最后一帧。</translation>
    </message>
    <message>
        <source>The camera's picture size changed to %1 × %2: the recording goes on in a new file, %3.</source>
        <translation>相机画面尺寸已变为 %1 × %2：录像在新文件 %3 中继续。</translation>
    </message>
    <message>
        <source>Recording Finished</source>
        <translation>录像结束</translation>
    </message>
    <message>
        <source>The camera gives no serial number; its files are saved in:</source>
        <translation>相机未提供序列号，其文件保存在：</translation>
    </message>
    <message>
        <source>Snapshot Succeed</source>
        <translation>抓图成功</translation>
    </message>
    <message>
        <source>Snapshot Failed</source>
        <translation>抓图失败</translation>
    </message>
    <message>
        <source>Snapshot Path Not Exit</source>
        <translation>抓图路径不存在</translation>
    </message>
    <message>
        <source>Snapshot folder cannot be written</source>
        <translation>抓图文件夹无法写入</translation>
    </message>
    <message>
        <source>Snapshot path is not a folder</source>
        <translation>抓图路径不是文件夹</translation>
    </message>
    <message>
        <source>Export heat map failed</source>
        <translation>导出热图失败</translation>
    </message>
    <message>
        <source>File Error</source>
        <translation>文件错误</translation>
    </message>
    <message>
        <source>Parameters Error</source>
        <translation>参数错误</translation>
    </message>
    <message>
        <source>Shutter is acting.</source>
        <translation>快门正在动作。</translation>
    </message>
    <message>
        <source>No video: the camera sends no frames</source>
        <translation>无视频：相机未发送图像帧</translation>
    </message>
    <message>
        <source>No video: every frame from the camera arrives damaged (%1 dropped)</source>
        <translation>无视频：相机发来的每一帧都已损坏（已丢弃%1帧）</translation>
    </message>
    <message>
        <source>No temperatures: the camera sends no temperature data</source>
        <translation>无温度：相机未发送温度数据</translation>
    </message>
    <message>
        <source>Snapshot failed: the camera sent the picture without its temperature data. Nothing was saved.</source>
        <translation>抓图失败：相机发来的图像不带温度数据，未保存任何文件。</translation>
    </message>
    <message>
        <source>A file stands where the snapshot folder belongs</source>
        <translation>抓图文件夹的位置上有一个同名文件</translation>
    </message>
    <message>
        <source>A file stands where the record folder belongs</source>
        <translation>录像文件夹的位置上有一个同名文件</translation>
    </message>
    <message>
        <source>Failed to set the measuring rules</source>
        <translation>设置测温规则失败</translation>
    </message>
    <message>
        <source>The rules are back as the camera measures them.</source>
        <translation>测温规则已恢复为相机正在测量的规则。</translation>
    </message>
    <message>
        <source>The measuring parameters</source>
        <translation>测温参数</translation>
    </message>
    <message>
        <source>Failed to start the temperature measurement</source>
        <translation>启动测温功能失败</translation>
    </message>
    <message>
        <source>Please check:</source>
        <translation>请检查：</translation>
    </message>
    <message>
        <source>Failed to connect the camera</source>
        <translation>连接设备失败</translation>
    </message>
    <message>
        <source>Failed to close the camera</source>
        <translation>关闭设备失败</translation>
    </message>
    <message>
        <source>Failed to wake the camera after connecting</source>
        <translation>连接后唤醒设备失败</translation>
    </message>
    <message>
        <source>Failed to disconnect the camera</source>
        <translation>断开设备失败</translation>
    </message>
    <message>
        <source>Failed to start the video</source>
        <translation>启动视频失败</translation>
    </message>
    <message>
        <source>The camera is disconnected now: connect it again.</source>
        <translation>设备现已断开，请重新连接。</translation>
    </message>
    <message>
        <source>Failed to stop the video</source>
        <translation>停止视频失败</translation>
    </message>
    <message>
        <source>Failed to leave sleep mode</source>
        <translation>退出休眠失败</translation>
    </message>
    <message>
        <source>Failed to enter sleep mode</source>
        <translation>进入休眠失败</translation>
    </message>
    <message>
        <source>Failed to set the palette</source>
        <translation>伪彩设置失败</translation>
    </message>
    <message>
        <source>The palette</source>
        <translation>伪彩</translation>
    </message>
    <message>
        <source>The serial number</source>
        <translation>序列号</translation>
    </message>
    <message>
        <source>The files of this camera are saved in:</source>
        <translation>该设备的文件保存在：</translation>
    </message>
    <message>
        <source>The snapshot could not be saved. %1 Nothing of it was kept.</source>
        <translation>抓图无法保存。%1未保留任何内容。</translation>
    </message>
    <message>
        <source>Zoom step</source>
        <translation>放大档位</translation>
    </message>
    <message>
        <source>The recording stopped: the camera was disconnected.</source>
        <translation>录像已停止：相机已断开连接。</translation>
    </message>
    <message>
        <source>Nothing was recorded: no frame came from the camera in the %1 s from the start to the stop. No file was kept.</source>
        <translation>未录下任何内容：从开始到停止的 %1 秒内相机未发送任何画面。未保留文件。</translation>
    </message>
    <message>
        <source>No frame came before the camera went: no file was kept.</source>
        <translation>相机断开前未收到任何画面：未保留文件。</translation>
    </message>
    <message>
        <source>No frame came for the first %1 s after the start: the video begins that much later.</source>
        <translation>开始后的前 %1 秒未收到画面：视频相应推迟开始。</translation>
    </message>
    <message>
        <source>No frame came for the last %1 s before the stop: the video ends that much earlier.</source>
        <translation>停止前的最后 %1 秒未收到画面：视频相应提前结束。</translation>
    </message>
    <message>
        <source>Kept: %1 s of video in %2 files, the last of them %3; frames in them: %4.</source>
        <translation>已保留：%1 秒视频，共 %2 个文件，最后一个为 %3；帧数：%4。</translation>
    </message>
    <message>
        <source>Kept: %1 s of video in %2; frames in it: %3.</source>
        <translation>已保留：%1 秒视频，文件为 %2；帧数：%3。</translation>
    </message>
    <message>
        <source>The video holds %1 s of the %2 s recorded; frames in it: %3.</source>
        <translation>视频含录像 %2 秒中的 %1 秒；帧数：%3。</translation>
    </message>
    <message>
        <source>Frames the camera sent damaged, left out of the recording: %1.</source>
        <translation>相机发来的损坏帧，未录入：%1 帧。</translation>
    </message>
    <message>
        <source>Frames the computer could not keep up with, left out of the recording: %1.</source>
        <translation>计算机处理不及的帧，未录入：%1 帧。</translation>
    </message>
    <message>
        <source>Frames missing: %1. No frame came from the camera for their time.</source>
        <translation>缺失帧：%1 帧。相机在这些帧的时段未送来画面。</translation>
    </message>
    <message>
        <source>The chosen path is a file, not a folder.</source>
        <translation>所选路径是文件，而不是文件夹。</translation>
    </message>
    <message>
        <source>A file stands where one of its folders belongs.</source>
        <translation>其下某个文件夹的位置上有一个同名文件。</translation>
    </message>
    <message>
        <source>The recording could not start in %1. %2 Nothing was recorded.</source>
        <translation>无法在 %1 中开始录像。%2未录下任何内容。</translation>
    </message>
    <message>
        <source>The snapshot could not be saved in %1. %2 Nothing of it was kept.</source>
        <translation>抓图无法保存到 %1。%2未保留任何内容。</translation>
    </message>
    <message>
        <source>The recording stopped: its file could not be written. %1</source>
        <translation>录像已停止：录像文件无法写入。%1</translation>
    </message>
    <message>
        <source>Stopped with it: %1.</source>
        <translation>随之停止：%1。</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source>The camera's serial number</source>
        <translation>相机的序列号</translation>
    </message>
    <message>
        <source>The camera's software version</source>
        <translation>相机的软件版本</translation>
    </message>
    <message>
        <source>Captures need at least %1 free; only %2 is free there.</source>
        <translation>拍摄需要至少 %1 可用空间；那里只有 %2 可用。</translation>
    </message>
    <message>
        <source>The temperatures of %1</source>
        <translation>%1的温度</translation>
    </message>
    <message>
        <source>The hottest and coldest spot</source>
        <translation>最高温点和最低温点</translation>
    </message>
</context>
<context>
    <name>QPreviewModuleWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>TemperResult</source>
        <translation>测温结果</translation>
    </message>
    <message>
        <source>GainModel</source>
        <translation>增益模式</translation>
    </message>
    <message>
        <source>Rule Property</source>
        <translation>规则属性</translation>
    </message>
    <message>
        <source>GlobalThermalSet</source>
        <translation>全局测温设置</translation>
    </message>
    <message>
        <source>Second Calibration</source>
        <translation>二次标定</translation>
    </message>
    <message>
        <source>Isotherm</source>
        <translation>等温线</translation>
    </message>
</context>
<context>
    <name>QVideoTemperResult</name>
    <message>
        <source>QVideoTemperResult</source>
        <translation>测温结果</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>最高温</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>最低温</translation>
    </message>
    <message>
        <source>Avg</source>
        <translation>平均温</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>N/A</translation>
    </message>
</context>
<context>
    <name>QVideoTemperShow</name>
    <message>
        <source>QVideoTemperShow</source>
        <translation>温度显示</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>N/A</translation>
    </message>
</context>
<context>
    <name>QVideoTemperWidget</name>
    <message>
        <source>QVideoTemperWidget</source>
        <translation>规则温度</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>最高</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>最低</translation>
    </message>
    <message>
        <source>Avg</source>
        <translation>平均</translation>
    </message>
</context>
<context>
    <name>QVideoSceneViewCtrl</name>
    <message>
        <source>QVideoSceneViewCtrl</source>
        <translation>测温规则层</translation>
    </message>
    <message>
        <source>Delete Rule</source>
        <translation>删除规则</translation>
    </message>
    <message>
        <source>Rule Property</source>
        <translation>规则属性</translation>
    </message>
    <message>
        <source>Video is freezing.</source>
        <translation>视频已冻结</translation>
    </message>
    <message>
        <source>The maximum number of additions has been reached.</source>
        <translation>已达到最大添加数量</translation>
    </message>
    <message>
        <source>The drawing area is too small</source>
        <translation>绘制区域太小</translation>
    </message>
    <message>
        <source>Get Temperature Param Fail</source>
        <translation>获取测温参数失败</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>N/A</translation>
    </message>
    <message>
        <source>Show the rule tools</source>
        <translation>展开规则工具</translation>
    </message>
    <message>
        <source>Hide the rule tools</source>
        <translation>收起规则工具</translation>
    </message>
</context>
<context>
    <name>QRuleParamSet</name>
    <message>
        <source>BasicTemperParam</source>
        <translation>基础测温参数</translation>
    </message>
    <message>
        <source>EnvironmentTemper</source>
        <translation>环境温度</translation>
    </message>
    <message>
        <source>Humidity</source>
        <translation>湿度</translation>
    </message>
    <message>
        <source>Rule Property</source>
        <translation>规则属性</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Emissivity</source>
        <translation>发射率</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>距离</translation>
    </message>
    <message>
        <source>ReflexTemper</source>
        <translation>反射温度</translation>
    </message>
    <message>
        <source>RestoreDefault</source>
        <translation>恢复默认</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Operate succeed</source>
        <translation>操作成功</translation>
    </message>
    <message>
        <source>Device is not connect.</source>
        <translation>设备未连接</translation>
    </message>
</context>
<context>
    <name>QGlobalThermalSetting</name>
    <message>
        <source>TemperUnit</source>
        <translation>测温单位</translation>
    </message>
    <message>
        <source>RefreshTime</source>
        <translation>测温刷新时间</translation>
    </message>
    <message>
        <source>Full Screen Thermal Show</source>
        <translation>显示全屏温度</translation>
    </message>
    <message>
        <source>SaveHeatMapRules</source>
        <translation>保存规则至热图</translation>
    </message>
    <message>
        <source>Centigrade</source>
        <translation>摄氏度</translation>
    </message>
    <message>
        <source>Fahrenheit</source>
        <translation>华氏度</translation>
    </message>
    <message>
        <source>Kelvin</source>
        <translation>开尔文</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Save failed</source>
        <translation>保存失败</translation>
    </message>
    <message>
        <source>on</source>
        <translation>开</translation>
    </message>
    <message>
        <source>off</source>
        <translation>关</translation>
    </message>
    <message>
        <source>The temperature unit could not be stored in Config.ini. %1 It stays %2, which the next start uses too.</source>
        <translation>测温单位未能保存到 Config.ini。%1仍为%2，下次启动也使用该值。</translation>
    </message>
    <message>
        <source>Saving the rules into heat maps could not be stored in Config.ini. %1 It stays %2, which the next start uses too.</source>
        <translation>“保存规则至热图”未能保存到 Config.ini。%1仍为%2，下次启动也使用该值。</translation>
    </message>
</context>
<context>
    <name>QGainModeSwitch</name>
    <message>
        <source>GainModel</source>
        <translation>增益模式</translation>
    </message>
    <message>
        <source>Low Temper</source>
        <translation>低温</translation>
    </message>
    <message>
        <source>High Temper</source>
        <translation>高温</translation>
    </message>
    <message>
        <source>Ultimate</source>
        <translation>极致</translation>
    </message>
    <message>
        <source>Switch Gear</source>
        <translation>切换档位</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手动</translation>
    </message>
    <message>
        <source>Gears</source>
        <translation>低温档位</translation>
    </message>
    <message>
        <source>First Gear</source>
        <translation>一档</translation>
    </message>
    <message>
        <source>Second Gear</source>
        <translation>二档</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Failed to get gainmodel</source>
        <translation>获取增益模式失败</translation>
    </message>
    <message>
        <source>Error Code</source>
        <translation>错误码</translation>
    </message>
    <message>
        <source>Operate failed</source>
        <translation>操作失败</translation>
    </message>
    <message>
        <source>Operate succeed</source>
        <translation>操作成功</translation>
    </message>
    <message>
        <source>Failed to get low temp gear</source>
        <translation>获取低温档位失败</translation>
    </message>
    <message>
        <source>Device is not connect.</source>
        <translation>设备未连接</translation>
    </message>
    <message>
        <source>Device is sleeping</source>
        <translation>设备休眠中</translation>
    </message>
    <message>
        <source>Save the config?</source>
        <translation>是否保存配置？</translation>
    </message>
    <message>
        <source>Save succeed</source>
        <translation>保存成功</translation>
    </message>
    <message>
        <source>Save failed</source>
        <translation>保存失败</translation>
    </message>
    <message>
        <source>Failed to set gain mode</source>
        <translation>设置增益模式失败</translation>
    </message>
    <message>
        <source>Failed to set low temp gear</source>
        <translation>设置低温档位失败</translation>
    </message>
    <message>
        <source>Failed to save the gain mode</source>
        <translation>保存增益模式失败</translation>
    </message>
</context>
<context>
    <name>QSecondCalibration</name>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>Balanced</source>
        <translation>平衡</translation>
    </message>
    <message>
        <source>Unbalanced</source>
        <translation>不平衡</translation>
    </message>
    <message>
        <source>Qualified</source>
        <translation>合格</translation>
    </message>
    <message>
        <source>Unqualified</source>
        <translation>不合格</translation>
    </message>
    <message>
        <source>Balanced state</source>
        <translation>平衡状态</translation>
    </message>
    <message>
        <source>Get balanced state</source>
        <translation>获取平衡状态</translation>
    </message>
    <message>
        <source>Set calibration RECT</source>
        <translation>设置标定框</translation>
    </message>
    <message>
        <source>Save calibration RECT</source>
        <translation>保存标定框</translation>
    </message>
    <message>
        <source>Temperature calibration</source>
        <translation>温度标定</translation>
    </message>
    <message>
        <source>RestoreDefault</source>
        <translation>恢复默认</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Low Temper</source>
        <translation>低温</translation>
    </message>
    <message>
        <source>Low Temper Second</source>
        <translation>低温二档</translation>
    </message>
    <message>
        <source>High Temper</source>
        <translation>高温</translation>
    </message>
    <message>
        <source>Calibration results</source>
        <translation>标定结果</translation>
    </message>
    <message>
        <source>Calibration completion time</source>
        <translation>标定完成时间</translation>
    </message>
    <message>
        <source>Blackbody Temp</source>
        <translation>黑体温度</translation>
    </message>
    <message>
        <source>Set RECT will clear all rules, please confirm</source>
        <translation>设置标定框后将清除所有规则，规则属性页的距离将设为0米，是否继续？</translation>
    </message>
    <message>
        <source>The number of rule types is incorrect, there can only be 2</source>
        <translation>请先生成标定框</translation>
    </message>
    <message>
        <source>Wrong rule type, should be a rectangle</source>
        <translation>规则类型错误，请先设置标定框。</translation>
    </message>
    <message>
        <source>High temperature should greater than low temperature</source>
        <translation>温度标定时，高温值必须大于低温值。</translation>
    </message>
    <message>
        <source>Calibration success</source>
        <translation>标定成功。</translation>
    </message>
    <message>
        <source>Calibration failed</source>
        <translation>标定失败。</translation>
    </message>
    <message>
        <source>Operate succeed</source>
        <translation>操作成功</translation>
    </message>
    <message>
        <source>Operate failed</source>
        <translation>操作失败</translation>
    </message>
    <message>
        <source>Failed to read the calibration progress</source>
        <translation>读取标定进度失败</translation>
    </message>
    <message>
        <source>The calibration did not reach 100 % in time.</source>
        <translation>标定未能按时完成（进度未达到100%）。</translation>
    </message>
    <message>
        <source>Failed to set the calibration boxes</source>
        <translation>设置标定框失败</translation>
    </message>
    <message>
        <source>Failed to save the calibration boxes</source>
        <translation>保存标定框失败</translation>
    </message>
    <message>
        <source>Failed to set the blackbody temperatures</source>
        <translation>设置黑体温度失败</translation>
    </message>
    <message>
        <source>The gain mode (and so the blackbody temperatures)</source>
        <translation>增益模式（及黑体温度）</translation>
    </message>
    <message>
        <source>Failed to start the calibration</source>
        <translation>启动标定失败</translation>
    </message>
    <message>
        <source>Failed to stop the calibration</source>
        <translation>停止标定失败</translation>
    </message>
    <message>
        <source>Failed to record the calibration completion time</source>
        <translation>记录标定完成时间失败</translation>
    </message>
    <message>
        <source>The calibration results</source>
        <translation>标定结果</translation>
    </message>
    <message>
        <source>Failed to restore the calibration defaults</source>
        <translation>恢复标定默认值失败</translation>
    </message>
    <message>
        <source>Failed to prepare the second calibration</source>
        <translation>二次标定准备失败</translation>
    </message>
    <message>
        <source>the second calibration</source>
        <translation>二次标定</translation>
    </message>
    <message>
        <source>The balanced state</source>
        <translation>平衡状态</translation>
    </message>
</context>
<context>
    <name>QSecondCalibrationProcessDlg</name>
    <message>
        <source>Please Wait</source>
        <translation>请等待</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
</context>
<context>
    <name>QSceneViewCtrl</name>
    <message>
        <source>QSceneViewCtrl</source>
        <translation>图片规则层</translation>
    </message>
    <message>
        <source>Delete Rule</source>
        <translation>删除规则</translation>
    </message>
    <message>
        <source>Set the positioning point as a point rule</source>
        <translation>将定位点设为点规则</translation>
    </message>
    <message>
        <source>Lock grid</source>
        <translation>锁定网格</translation>
    </message>
    <message>
        <source>Unlock grid</source>
        <translation>解锁网格</translation>
    </message>
    <message>
        <source>Quit grid</source>
        <translation>退出网格</translation>
    </message>
    <message>
        <source>Can not add more rules</source>
        <translation>无法添加更多规则</translation>
    </message>
</context>
<context>
    <name>QTemperResult</name>
    <message>
        <source>QTemperResult</source>
        <translation>测温结果</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>最高</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>最低</translation>
    </message>
    <message>
        <source>Avg</source>
        <translation>平均</translation>
    </message>
</context>
<context>
    <name>QHotImageParamSet</name>
    <message>
        <source>BasicTemperParam</source>
        <translation>基础测温参数</translation>
    </message>
    <message>
        <source>EnvironmentTemper</source>
        <translation>环境温度</translation>
    </message>
    <message>
        <source>Humidity</source>
        <translation>湿度</translation>
    </message>
    <message>
        <source>Rule Property</source>
        <translation>规则属性</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Emissivity</source>
        <translation>发射率</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>距离</translation>
    </message>
    <message>
        <source>ReflexTemper</source>
        <translation>反射温度</translation>
    </message>
    <message>
        <source>RestoreDefault</source>
        <translation>恢复默认</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Open a picture first.</source>
        <translation>请先打开热图。</translation>
    </message>
</context>
<context>
    <name>QTemperRangeAdjust</name>
    <message>
        <source>TemperRangeAdjust</source>
        <translation>温度范围调节</translation>
    </message>
</context>
<context>
    <name>QHotImageCtrl</name>
    <message>
        <source>QHotImageCtrl</source>
        <translation>热图分析</translation>
    </message>
    <message>
        <source>MapImport</source>
        <translation>导入热图</translation>
    </message>
    <message>
        <source>MapExport</source>
        <translation>导出热图</translation>
    </message>
    <message>
        <source>NotShow</source>
        <translation>不显示</translation>
    </message>
    <message>
        <source>LeftTop</source>
        <translation>左上角</translation>
    </message>
    <message>
        <source>Max Temp</source>
        <translation>最高温</translation>
    </message>
    <message>
        <source>Min Temp</source>
        <translation>最低温</translation>
    </message>
    <message>
        <source>AVG Temp</source>
        <translation>平均温</translation>
    </message>
    <message>
        <source>TemperShow</source>
        <translation>温度显示</translation>
    </message>
    <message>
        <source>White Hot</source>
        <translation>白热</translation>
    </message>
    <message>
        <source>Black Hot</source>
        <translation>黑热</translation>
    </message>
    <message>
        <source>Rainbow</source>
        <translation>彩虹</translation>
    </message>
    <message>
        <source>Golden-fall</source>
        <translation>金秋</translation>
    </message>
    <message>
        <source>Iron Red</source>
        <translation>铁红</translation>
    </message>
    <message>
        <source>Amber</source>
        <translation>琥珀</translation>
    </message>
    <message>
        <source>Ice fire</source>
        <translation>冰火</translation>
    </message>
    <message>
        <source>Oil-Paint</source>
        <translation>油画</translation>
    </message>
    <message>
        <source>Thermal Detection</source>
        <translation>热检测</translation>
    </message>
    <message>
        <source>Aurora</source>
        <translation>极光</translation>
    </message>
    <message>
        <source>ThermalImage</source>
        <translation>热成像</translation>
    </message>
    <message>
        <source>ExportReport</source>
        <translation>导出报告</translation>
    </message>
    <message>
        <source>Grid thermal info</source>
        <translation>网格测温信息</translation>
    </message>
    <message>
        <source>X position</source>
        <translation>X坐标</translation>
    </message>
    <message>
        <source>Y position</source>
        <translation>Y坐标</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>温度</translation>
    </message>
    <message>
        <source>Set the positioning point as a point rule</source>
        <translation>将定位点设为点规则</translation>
    </message>
    <message>
        <source>Centigrade</source>
        <translation>摄氏度</translation>
    </message>
    <message>
        <source>Fahrenheit</source>
        <translation>华氏度</translation>
    </message>
    <message>
        <source>Can not add more rules</source>
        <translation>无法添加更多规则</translation>
    </message>
    <message>
        <source>The drawing area is too small</source>
        <translation>绘制区域太小</translation>
    </message>
    <message>
        <source>Please open grid first</source>
        <translation>请先打开网格</translation>
    </message>
    <message>
        <source>Save failed</source>
        <translation>保存失败</translation>
    </message>
    <message>
        <source>Save succeed</source>
        <translation>保存成功</translation>
    </message>
    <message>
        <source>Save failed: the file was changed by another program after it was opened, and was left as it is.</source>
        <translation>保存失败：文件在打开之后已被其他程序修改，未作任何改动。</translation>
    </message>
    <message>
        <source>The picture file was left as it was.</source>
        <translation>图片文件保持原样。</translation>
    </message>
    <message>
        <source>The picture file can no longer be read: it was moved, deleted or changed by another program. Nothing was written.</source>
        <translation>无法再读取图片文件：它已被其他程序移动、删除或修改。未写入任何内容。</translation>
    </message>
    <message>
        <source>Import heat map failed</source>
        <translation>导入热图失败</translation>
    </message>
    <message>
        <source>Export heat map success</source>
        <translation>导出热图成功</translation>
    </message>
    <message>
        <source>Device is not connect.</source>
        <translation>设备未连接</translation>
    </message>
    <message>
        <source>Shutter is acting.</source>
        <translation>快门正在动作。</translation>
    </message>
    <message>
        <source>File(*.jpg *.png *.bmp)</source>
        <translation>文件(*.jpg *.png *.bmp)</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>The picture has unsaved changes. Save them?</source>
        <translation>图片有未保存的修改，是否保存?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all rules?</source>
        <translation>请确认是否删除所有规则?</translation>
    </message>
    <message>
        <source>Grid temperature</source>
        <translation>网格测温</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>另存为</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation>文件不存在。</translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation>无法读取该文件。</translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation>文件为空。</translation>
    </message>
    <message>
        <source>The file is a picture without temperature data.</source>
        <translation>该文件是不含温度数据的普通图片。</translation>
    </message>
    <message>
        <source>The file is cut short.</source>
        <translation>文件不完整（被截断）。</translation>
    </message>
    <message>
        <source>The file is not a picture.</source>
        <translation>该文件不是图片。</translation>
    </message>
    <message>
        <source>The temperature data in the file is damaged.</source>
        <translation>文件中的温度数据已损坏。</translation>
    </message>
    <message>
        <source>The picture that was open stays open.</source>
        <translation>原先打开的图片保持打开。</translation>
    </message>
    <message>
        <source>The rendered picture could not be written to %1. %2</source>
        <translation>渲染的图片无法写入 %1。%2</translation>
    </message>
</context>
<context>
    <name>QReportExportDlg</name>
    <message>
        <source>Save failed</source>
        <translation>保存失败</translation>
    </message>
    <message>
        <source>ExportReport</source>
        <translation>导出报告</translation>
    </message>
    <message>
        <source>ParamSettings</source>
        <translation>参数设置</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>BasicInfo</source>
        <translation>基本信息</translation>
    </message>
    <message>
        <source>FileName</source>
        <translation>文件名</translation>
    </message>
    <message>
        <source>SavePath</source>
        <translation>保存路径</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>格式</translation>
    </message>
    <message>
        <source>CoverPage</source>
        <translation>封面</translation>
    </message>
    <message>
        <source>ReportTitle</source>
        <translation>报告标题</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>作者</translation>
    </message>
    <message>
        <source>DisplayData</source>
        <translation>显示数据</translation>
    </message>
    <message>
        <source>SelectAll</source>
        <translation>全选</translation>
    </message>
    <message>
        <source>Humidity</source>
        <translation>湿度</translation>
    </message>
    <message>
        <source>EnvironmentTemper</source>
        <translation>环境温度</translation>
    </message>
    <message>
        <source>ReflexTemper</source>
        <translation>反射温度</translation>
    </message>
    <message>
        <source>TextNote</source>
        <translation>文本注释</translation>
    </message>
    <message>
        <source>PrevStep</source>
        <translation>上一步</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>打开文件夹</translation>
    </message>
    <message>
        <source>NextStep</source>
        <translation>下一步</translation>
    </message>
    <message>
        <source>Cannot be empty</source>
        <translation>不能为空</translation>
    </message>
    <message>
        <source>The file already exist,Replace it</source>
        <translation>文件已存在，是否替换？</translation>
    </message>
    <message>
        <source>Export successful</source>
        <translation>导出成功</translation>
    </message>
    <message>
        <source>Export failed</source>
        <translation>导出失败</translation>
    </message>
    <message>
        <source>The file path is too long</source>
        <translation>文件路径过长</translation>
    </message>
    <message>
        <source>Report path does not exist</source>
        <translation>报告路径不存在</translation>
    </message>
    <message>
        <source>Report path is not a folder</source>
        <translation>报告路径不是文件夹</translation>
    </message>
    <message>
        <source>Report folder cannot be written</source>
        <translation>报告文件夹无法写入</translation>
    </message>
    <message>
        <source>Picture could not be saved in the Res folder</source>
        <translation>图片无法保存到Res文件夹</translation>
    </message>
    <message>
        <source>Report file could not be written</source>
        <translation>报告文件无法写入</translation>
    </message>
    <message>
        <source>A file name takes at most %1 characters and none of \ / : * ? " &lt; &gt; |</source>
        <translation>文件名最多%1个字符，且不能包含 \ / : * ? " &lt; &gt; |</translation>
    </message>
    <message>
        <source>%1 takes at most %2 characters</source>
        <translation>%1最多%2个字符</translation>
    </message>
    <message>
        <source>This field takes at most %1 characters</source>
        <translation>此项最多%1个字符</translation>
    </message>
    <message>
        <source>The report folder could not be stored in Config.ini. %1 The next report starts in %2 again.</source>
        <translation>报告文件夹未能保存到 Config.ini。%1下一份报告仍从 %2 开始。</translation>
    </message>
    <message>
        <source>The report's folder %1 cannot be written.</source>
        <translation>报告文件夹 %1 无法写入。</translation>
    </message>
    <message>
        <source>The report's picture could not be saved in %1.</source>
        <translation>报告图片无法保存到 %1。</translation>
    </message>
    <message>
        <source>The report could not be written to %1.</source>
        <translation>报告无法写入 %1。</translation>
    </message>
    <message>
        <source>The earlier report %1 is kept as it was.</source>
        <translation>之前的报告 %1 保持原样。</translation>
    </message>
</context>
<context>
    <name>QReportExport</name>
    <message>
        <source>ReportTime</source>
        <translation>报告时间</translation>
    </message>
    <message>
        <source>TestReport</source>
        <translation>检测报告</translation>
    </message>
    <message>
        <source>TemperInfo</source>
        <translation>温度信息</translation>
    </message>
    <message>
        <source>TemperRule</source>
        <translation>测温规则</translation>
    </message>
    <message>
        <source>Max Temp</source>
        <translation>最高温度</translation>
    </message>
    <message>
        <source>AVG Temp</source>
        <translation>平均温度</translation>
    </message>
    <message>
        <source>Min Temp</source>
        <translation>最低温度</translation>
    </message>
    <message>
        <source>Grid thermal info</source>
        <translation>网格测温信息</translation>
    </message>
    <message>
        <source>X position</source>
        <translation>X坐标</translation>
    </message>
    <message>
        <source>Y position</source>
        <translation>Y坐标</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>温度</translation>
    </message>
    <message>
        <source>Global Param</source>
        <translation>全局参数</translation>
    </message>
    <message>
        <source>Emissivity</source>
        <translation>发射率</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>距离</translation>
    </message>
    <message>
        <source>Humidity</source>
        <translation>湿度</translation>
    </message>
    <message>
        <source>EnvironmentTemper</source>
        <translation>环境温度</translation>
    </message>
    <message>
        <source>ReflexTemper</source>
        <translation>反射温度</translation>
    </message>
    <message>
        <source>Rule Param</source>
        <translation>规则参数</translation>
    </message>
    <message>
        <source>Rule Enable</source>
        <translation>规则启用</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>禁用</translation>
    </message>
    <message>
        <source>TextNote</source>
        <translation>文本注释</translation>
    </message>
</context>
<context>
    <name>QBasicSetting</name>
    <message>
        <source>Airspace Denoising</source>
        <translation>空域降噪</translation>
    </message>
    <message>
        <source>Amber</source>
        <translation>琥珀</translation>
    </message>
    <message>
        <source>Aurora</source>
        <translation>极光</translation>
    </message>
    <message>
        <source>Autumn</source>
        <translation>秋</translation>
    </message>
    <message>
        <source>Black Hot</source>
        <translation>黑热</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>亮度</translation>
    </message>
    <message>
        <source>ContrastRatio</source>
        <translation>对比度</translation>
    </message>
    <message>
        <source>Detail Enhancement</source>
        <translation>细节增强</translation>
    </message>
    <message>
        <source>Emerald</source>
        <translation>翡翠</translation>
    </message>
    <message>
        <source>Error Code</source>
        <translation>错误码</translation>
    </message>
    <message>
        <source>Failed to get Isp Mode</source>
        <translation>获取图像风格失败</translation>
    </message>
    <message>
        <source>Failed to get LCE</source>
        <translation>获取细节增强失败</translation>
    </message>
    <message>
        <source>Failed to get Noise2D</source>
        <translation>获取空域降噪失败</translation>
    </message>
    <message>
        <source>Failed to get Noise3D</source>
        <translation>获取时域降噪失败</translation>
    </message>
    <message>
        <source>Failed to get brightness</source>
        <translation>获取亮度失败</translation>
    </message>
    <message>
        <source>Failed to get contrast</source>
        <translation>获取对比度失败</translation>
    </message>
    <message>
        <source>Failed to get sharpness</source>
        <translation>获取锐度失败</translation>
    </message>
    <message>
        <source>Failed to set Isp Mode</source>
        <translation>设置图像风格失败</translation>
    </message>
    <message>
        <source>Fifth-day</source>
        <translation>五彩</translation>
    </message>
    <message>
        <source>Fusion</source>
        <translation>融合</translation>
    </message>
    <message>
        <source>General Mode</source>
        <translation>通用模式</translation>
    </message>
    <message>
        <source>Golden-fall</source>
        <translation>金秋</translation>
    </message>
    <message>
        <source>Graphic style</source>
        <translation>图像风格</translation>
    </message>
    <message>
        <source>Ice fire</source>
        <translation>冰火</translation>
    </message>
    <message>
        <source>Iron Red</source>
        <translation>铁红</translation>
    </message>
    <message>
        <source>Jade</source>
        <translation>玉石</translation>
    </message>
    <message>
        <source>Oil-Paint</source>
        <translation>油画</translation>
    </message>
    <message>
        <source>Operate succeed</source>
        <translation>操作成功</translation>
    </message>
    <message>
        <source>Original Mode</source>
        <translation>原始模式</translation>
    </message>
    <message>
        <source>Pomegranate</source>
        <translation>石榴</translation>
    </message>
    <message>
        <source>PseudoColor</source>
        <translation>伪彩</translation>
    </message>
    <message>
        <source>Rainbow</source>
        <translation>彩虹</translation>
    </message>
    <message>
        <source>Sharpness</source>
        <translation>锐度</translation>
    </message>
    <message>
        <source>Spring</source>
        <translation>春</translation>
    </message>
    <message>
        <source>Summer</source>
        <translation>夏</translation>
    </message>
    <message>
        <source>Sunset</source>
        <translation>日落</translation>
    </message>
    <message>
        <source>Thermal Detection</source>
        <translation>热检测</translation>
    </message>
    <message>
        <source>Time Domain Noise Reduction</source>
        <translation>时域降噪</translation>
    </message>
    <message>
        <source>White Hot</source>
        <translation>白热</translation>
    </message>
    <message>
        <source>Winter</source>
        <translation>冬</translation>
    </message>
</context>
<context>
    <name>QFFCSetting</name>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Background Correction</source>
        <translation>背景校正</translation>
    </message>
    <message>
        <source>Error Code</source>
        <translation>错误码</translation>
    </message>
    <message>
        <source>FFC SwitchPeriod</source>
        <translation>FFC切换周期</translation>
    </message>
    <message>
        <source>FFCModel</source>
        <translation>FFC模式</translation>
    </message>
    <message>
        <source>Failed to Background FFC</source>
        <translation>背景校正失败</translation>
    </message>
    <message>
        <source>Failed to FFC</source>
        <translation>FFC失败</translation>
    </message>
    <message>
        <source>Failed to get FFC period</source>
        <translation>获取FFC周期失败</translation>
    </message>
    <message>
        <source>Failed to get FFCModel</source>
        <translation>获取FFC模式失败</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手动</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>分钟</translation>
    </message>
    <message>
        <source>Operate succeed</source>
        <translation>操作成功</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>Shut</source>
        <translation>快门</translation>
    </message>
    <message>
        <source>Shutter Correction</source>
        <translation>快门校正</translation>
    </message>
</context>
<context>
    <name>QGainSetting</name>
    <message>
        <source>Auto Gain</source>
        <translation>自动增益</translation>
    </message>
    <message>
        <source>Error Code</source>
        <translation>错误码</translation>
    </message>
    <message>
        <source>Failed to get autogain</source>
        <translation>获取自动增益失败</translation>
    </message>
    <message>
        <source>Failed to get gainmodel</source>
        <translation>获取增益模式失败</translation>
    </message>
    <message>
        <source>GainModel</source>
        <translation>增益模式</translation>
    </message>
    <message>
        <source>High Temper</source>
        <translation>高温</translation>
    </message>
    <message>
        <source>Low Temper</source>
        <translation>低温</translation>
    </message>
</context>
<context>
    <name>QWideDynamicWidget</name>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Error Code</source>
        <translation>错误码</translation>
    </message>
    <message>
        <source>Failed to get global contrast</source>
        <translation>获取全局对比度失败</translation>
    </message>
    <message>
        <source>Failed to get local contrast</source>
        <translation>获取局部对比度失败</translation>
    </message>
    <message>
        <source>Failed to get wide-dynamic</source>
        <translation>获取宽动态失败</translation>
    </message>
    <message>
        <source>Global Contrast</source>
        <translation>全局对比度</translation>
    </message>
    <message>
        <source>Local Contrast</source>
        <translation>局部对比度</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>开启</translation>
    </message>
    <message>
        <source>Switch</source>
        <translation>开关</translation>
    </message>
    <message>
        <source>Wide dynamic</source>
        <translation>宽动态</translation>
    </message>
</context>
<context>
    <name>QImageModeWidget</name>
    <message>
        <source>Device is not connect.</source>
        <translation>设备未连接</translation>
    </message>
    <message>
        <source>Device is sleeping</source>
        <translation>设备休眠中</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Max limit</source>
        <translation>上限</translation>
    </message>
    <message>
        <source>Min limit</source>
        <translation>下限</translation>
    </message>
    <message>
        <source>Operate failed</source>
        <translation>操作失败</translation>
    </message>
    <message>
        <source>Operate succeed</source>
        <translation>操作成功</translation>
    </message>
    <message>
        <source>Pseudo isotherm</source>
        <translation>伪等温</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>The upper limit should be greater than lower limit</source>
        <translation>上限应大于下限</translation>
    </message>
    <message>
        <source>Failed to set the pseudo isotherm</source>
        <translation>设置伪等温失败</translation>
    </message>
</context>
<context>
    <name>QImageInfo</name>
    <message>
        <source>BasicSetting</source>
        <translation>基本设置</translation>
    </message>
    <message>
        <source>Device is not connect.</source>
        <translation>设备未连接</translation>
    </message>
    <message>
        <source>Device is sleeping</source>
        <translation>设备休眠中</translation>
    </message>
    <message>
        <source>FFC time should be greater than 10.</source>
        <translation>FFC周期应至少为10。</translation>
    </message>
    <message>
        <source>FFC time should be greater than 10min.</source>
        <translation>FFC周期应至少为10分钟。</translation>
    </message>
    <message>
        <source>FFCSetting</source>
        <translation>FFC设置</translation>
    </message>
    <message>
        <source>GainSetting</source>
        <translation>增益设置</translation>
    </message>
    <message>
        <source>Image mode</source>
        <translation>图像模式</translation>
    </message>
    <message>
        <source>Operate failed</source>
        <translation>操作失败</translation>
    </message>
    <message>
        <source>Operate succeed</source>
        <translation>操作成功</translation>
    </message>
    <message>
        <source>QImageInfo</source>
        <translation>图像参数</translation>
    </message>
    <message>
        <source>RestoreDefault</source>
        <translation>恢复默认</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Save failed</source>
        <translation>保存失败</translation>
    </message>
    <message>
        <source>Save succeed</source>
        <translation>保存成功</translation>
    </message>
    <message>
        <source>Save the config?</source>
        <translation>是否保存配置？</translation>
    </message>
    <message>
        <source>Wide dynamic</source>
        <translation>宽动态</translation>
    </message>
    <message>
        <source>Failed to set brightness</source>
        <translation>设置亮度失败</translation>
    </message>
    <message>
        <source>Failed to set contrast</source>
        <translation>设置对比度失败</translation>
    </message>
    <message>
        <source>Failed to set sharpness</source>
        <translation>设置锐度失败</translation>
    </message>
    <message>
        <source>Failed to set LCE</source>
        <translation>设置LCE失败</translation>
    </message>
    <message>
        <source>Failed to set local contrast</source>
        <translation>设置局部对比度失败</translation>
    </message>
    <message>
        <source>Failed to set global contrast</source>
        <translation>设置全局对比度失败</translation>
    </message>
    <message>
        <source>Failed to set Noise2D</source>
        <translation>设置2D降噪失败</translation>
    </message>
    <message>
        <source>Failed to set Noise3D</source>
        <translation>设置3D降噪失败</translation>
    </message>
    <message>
        <source>Failed to set auto gain</source>
        <translation>设置自动增益失败</translation>
    </message>
    <message>
        <source>Failed to set gain mode</source>
        <translation>设置增益模式失败</translation>
    </message>
    <message>
        <source>Failed to set FFC mode</source>
        <translation>设置FFC模式失败</translation>
    </message>
    <message>
        <source>Failed to set FFC time</source>
        <translation>设置FFC周期失败</translation>
    </message>
    <message>
        <source>Failed to set wide dynamic</source>
        <translation>设置宽动态失败</translation>
    </message>
    <message>
        <source>Restore Default failed</source>
        <translation>恢复默认失败</translation>
    </message>
    <message>
        <source>Failed to set the palette</source>
        <translation>伪彩设置失败</translation>
    </message>
    <message>
        <source>Restore Default took effect in part: the settings below were not restored, all others went back to their defaults</source>
        <translation>恢复默认仅部分生效：以下设置未恢复，其余设置均已恢复为默认值</translation>
    </message>
</context>
<context>
    <name>QUpdate</name>
    <message>
        <source>MainProgramUpdate</source>
        <translation>主程序升级</translation>
    </message>
    <message>
        <source>USBUpdate</source>
        <translation>USB升级</translation>
    </message>
    <message>
        <source>CombinedUpdate</source>
        <translation>组合升级</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>UpdateFile</source>
        <translation>升级</translation>
    </message>
    <message>
        <source>Please select a .bin file to upgrade.</source>
        <translation>请选择要升级的.bin文件</translation>
    </message>
    <message>
        <source>Please select a .img file to upgrade.</source>
        <translation>请选择要升级的.img文件</translation>
    </message>
    <message>
        <source>Bin File(*.bin)</source>
        <translation>Bin文件(*.bin)</translation>
    </message>
    <message>
        <source>File(*.img *.bin)</source>
        <translation>文件(*.img *.bin)</translation>
    </message>
    <message>
        <source>Device is not connect.</source>
        <translation>设备未连接</translation>
    </message>
    <message>
        <source>Upgrade success!</source>
        <translation>升级成功！</translation>
    </message>
    <message>
        <source>Upgrade Fail.</source>
        <translation>升级失败</translation>
    </message>
    <message>
        <source>File verification error.</source>
        <translation>文件校验错误</translation>
    </message>
    <message>
        <source>The file is not a firmware package.</source>
        <translation>该文件不是固件包。</translation>
    </message>
    <message>
        <source>The package is larger than the camera can take.</source>
        <translation>固件包超出了相机能接受的大小。</translation>
    </message>
    <message>
        <source>The package has no Install file.</source>
        <translation>固件包中没有 Install 文件。</translation>
    </message>
    <message>
        <source>The package's Install file is malformed: it must name two files to burn.</source>
        <translation>固件包的 Install 文件格式错误：它必须指明两个要烧录的文件。</translation>
    </message>
    <message>
        <source>A file that the Install file names to burn is missing from the package or is not the only one of its name.</source>
        <translation>Install 文件指定烧录的文件在固件包中缺失或不唯一。</translation>
    </message>
    <message>
        <source>The package could not be unpacked into a temporary folder.</source>
        <translation>无法将固件包解压到临时文件夹。</translation>
    </message>
    <message>
        <source>The camera did not come back after the first burn: the camera is half updated, run the update again.</source>
        <translation>第一次烧录后相机未重新连接：相机只更新了一半，请重新升级。</translation>
    </message>
    <message>
        <source>The second burn failed: the camera is half updated, run the update again.</source>
        <translation>第二次烧录失败：相机只更新了一半，请重新升级。</translation>
    </message>
    <message>
        <source>More than one camera is plugged in and they cannot be told apart: unplug the other cameras, then run the update again.</source>
        <translation>插着不止一台相机，且无法区分它们：请拔下其他相机后再升级。</translation>
    </message>
    <message>
        <source>The camera's serial number could not be read, so it could not be found again after its restart.</source>
        <translation>无法读取相机序列号，相机重启后将无法再次找到它。</translation>
    </message>
    <message>
        <source>More than one camera is plugged in: connect the camera to update, or unplug the others.</source>
        <translation>插着不止一台相机：请先连接要升级的相机，或拔下其他相机。</translation>
    </message>
    <message>
        <source>A file that the Install file names to burn is empty: the camera would refuse it. Nothing was burnt.</source>
        <translation>安装文件指定要烧录的某个文件为空：相机会拒绝它。未烧录任何内容。</translation>
    </message>
    <message>
        <source>The file cannot be read: choose another file.</source>
        <translation>无法读取该文件：请选择其他文件。</translation>
    </message>
    <message>
        <source>The file is empty: the camera would refuse it. Choose another file.</source>
        <translation>该文件为空：相机会拒绝它。请选择其他文件。</translation>
    </message>
    <message>
        <source>The file is larger than the camera can take (64 MiB): choose another file.</source>
        <translation>该文件超出了相机能接受的大小（64 MiB）：请选择其他文件。</translation>
    </message>
    <message>
        <source>The camera was unplugged during the burn: its firmware may be only partly written. Plug it in again, connect it and run the update again.</source>
        <translation>烧录过程中相机被拔出：其固件可能只写入了一部分。请重新插上相机并连接，然后再次升级。</translation>
    </message>
    <message>
        <source>The camera broke off the burn (Error Code:%1): its firmware may be only partly written. Keep it plugged in, connect it again and run the update again.</source>
        <translation>相机中断了烧录（错误码：%1）：其固件可能只写入了一部分。请保持相机插着，重新连接后再次升级。</translation>
    </message>
    <message>
        <source>The burn failed: the camera's firmware may be only partly written. Keep it plugged in, connect it again and run the update again.</source>
        <translation>烧录失败：相机的固件可能只写入了一部分。请保持相机插着，重新连接后再次升级。</translation>
    </message>
    <message>
        <source>A firmware update is running. Close the program when it has finished: stopping it now could leave the camera unusable.</source>
        <translation>固件正在升级。请在升级完成后再关闭程序：现在停止可能导致相机无法使用。</translation>
    </message>
    <message>
        <source>The package could not be unpacked into the temporary folder %1: its disk may be full or refuse writing. Nothing was burnt: free some space there and run the update again.</source>
        <translation>无法将固件包解压到临时文件夹 %1：该磁盘可能已满或拒绝写入。未烧录任何内容：请在该处腾出空间后再次升级。</translation>
    </message>
    <message>
        <source>The camera could not read the file: nothing was burnt, the camera is as it was. Check the file and run the update again.</source>
        <translation>相机无法读取该文件：未烧录任何内容，相机保持原样。请检查文件后再次升级。</translation>
    </message>
    <message>
        <source>The camera refused the burn</source>
        <translation>相机拒绝了烧录</translation>
    </message>
    <message>
        <source>Nothing was burnt: the camera's firmware is as it was.</source>
        <translation>未烧录任何内容：相机的固件保持原样。</translation>
    </message>
    <message>
        <source>The camera broke off the burn</source>
        <translation>相机中断了烧录</translation>
    </message>
    <message>
        <source>Its firmware may be only partly written. Keep it plugged in, connect it again and run the update again.</source>
        <translation>其固件可能只写入了一部分。请保持相机插着，重新连接后再次升级。</translation>
    </message>
    <message>
        <source>The camera could not be connected again after its restart</source>
        <translation>相机重启后无法再次连接</translation>
    </message>
    <message>
        <source>The package could not be unpacked into the temporary folder %1. %2 Nothing was burnt: run the update again once that folder can be written.</source>
        <translation>固件包无法解压到临时文件夹 %1。%2未烧录任何内容：待该文件夹可写入后请重新运行升级。</translation>
    </message>
</context>
<context>
    <name>QSettingsDlg</name>
    <message>
        <source>Save Path</source>
        <translation>保存路径</translation>
    </message>
    <message>
        <source>CrossCursor</source>
        <translation>十字光标</translation>
    </message>
    <message>
        <source>ImageFlip</source>
        <translation>图像翻转</translation>
    </message>
    <message>
        <source>Super Resolution</source>
        <translation>超分辨率</translation>
    </message>
    <message>
        <source>Restart Device</source>
        <translation>重启设备</translation>
    </message>
    <message>
        <source>Restore Factory Set</source>
        <translation>恢复出厂设置</translation>
    </message>
    <message>
        <source>Temperature Matrix</source>
        <translation>温度矩阵</translation>
    </message>
    <message>
        <source>Output mode switch</source>
        <translation>输出模式切换</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>绿色</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>蓝色</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>红色</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>垂直翻转</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>水平翻转</translation>
    </message>
    <message>
        <source>AllFlip</source>
        <translation>全翻转</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>开启</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>重启</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>恢复</translation>
    </message>
    <message>
        <source>Gray Scale</source>
        <translation>灰度</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>温度</translation>
    </message>
    <message>
        <source>Snapshot Path Too Long</source>
        <translation>抓图路径过长</translation>
    </message>
    <message>
        <source>Save succeed</source>
        <translation>保存成功</translation>
    </message>
    <message>
        <source>Save failed</source>
        <translation>保存失败</translation>
    </message>
    <message>
        <source>Path open failed</source>
        <translation>路径打开失败</translation>
    </message>
    <message>
        <source>Device is sleeping</source>
        <translation>设备休眠中</translation>
    </message>
    <message>
        <source>Video is freezing.</source>
        <translation>视频已冻结</translation>
    </message>
    <message>
        <source>Failed to set image flip</source>
        <translation>图像翻转设置失败</translation>
    </message>
    <message>
        <source>Device is not connect.</source>
        <translation>设备未连接</translation>
    </message>
    <message>
        <source>Repower the device?</source>
        <translation>是否重启设备？</translation>
    </message>
    <message>
        <source>Failed to reboot device</source>
        <translation>设备重启失败</translation>
    </message>
    <message>
        <source>Restore factory set?</source>
        <translation>是否恢复出厂设置？</translation>
    </message>
    <message>
        <source>Failed to restore device</source>
        <translation>恢复出厂设置失败</translation>
    </message>
    <message>
        <source>Factory settings restored, please connect the device again</source>
        <translation>已恢复出厂设置，请重新连接设备</translation>
    </message>
    <message>
        <source>Output Mode Switch Failed</source>
        <translation>输出模式切换失败</translation>
    </message>
    <message>
        <source>Switching successful, device will automatically reboot soon</source>
        <translation>切换成功，设备即将自动重启</translation>
    </message>
    <message>
        <source>Failed to get Output Mode</source>
        <translation>获取输出模式失败</translation>
    </message>
    <message>
        <source>Please confirm whether to switch the output mode</source>
        <translation>请确认是否切换输出模式</translation>
    </message>
    <message>
        <source>Switch super resolution mode?</source>
        <translation>是否切换超分辨率模式？</translation>
    </message>
    <message>
        <source>Device will automatically reboot</source>
        <translation>设备将自动重启</translation>
    </message>
    <message>
        <source>Failed to switch super resolution mode.</source>
        <translation>超分辨率模式切换失败。</translation>
    </message>
    <message>
        <source>Failed to get Super Resolution Mode</source>
        <translation>获取超分辨率模式失败</translation>
    </message>
    <message>
        <source>Operate failed</source>
        <translation>操作失败</translation>
    </message>
    <message>
        <source>Failed to get Thermal Raw Type</source>
        <translation>获取温度数据类型失败</translation>
    </message>
    <message>
        <source>The camera went back to its factory settings, but could not save them</source>
        <translation>相机已恢复出厂设置，但无法保存</translation>
    </message>
    <message>
        <source>They last only until the camera restarts.</source>
        <translation>这些设置仅在相机重启前有效。</translation>
    </message>
    <message>
        <source>Snapshots still go to %1</source>
        <translation>抓图仍保存到 %1</translation>
    </message>
    <message>
        <source>Failed to set the cross cursor</source>
        <translation>十字光标设置失败</translation>
    </message>
    <message>
        <source>Failed to switch the temperature matrix type</source>
        <translation>温度矩阵类型切换失败</translation>
    </message>
    <message>
        <source>The output mode</source>
        <translation>输出模式</translation>
    </message>
    <message>
        <source>The super resolution mode</source>
        <translation>超分辨率模式</translation>
    </message>
    <message>
        <source>The temperature matrix type</source>
        <translation>温度矩阵类型</translation>
    </message>
    <message>
        <source>The snapshot folder is stored.</source>
        <translation>抓图文件夹已保存。</translation>
    </message>
    <message>
        <source>The snapshot folder could not be stored in Config.ini. %1 Snapshots still go to %2.</source>
        <translation>抓图文件夹未能保存到 Config.ini。%1抓图仍保存到 %2。</translation>
    </message>
    <message>
        <source>The record folder could not be stored in Config.ini. %1 Recordings still go to %2.</source>
        <translation>录像文件夹未能保存到 Config.ini。%1录像仍保存到 %2。</translation>
    </message>
    <message>
        <source>Snapshots cannot be saved in %1. %2 Snapshots still go to %3.</source>
        <translation>抓图无法保存到 %1。%2抓图仍保存到 %3。</translation>
    </message>
    <message>
        <source>The image flip</source>
        <translation>图像翻转</translation>
    </message>
    <message>
        <source>The cross cursor</source>
        <translation>十字光标</translation>
    </message>
</context>
<context>
    <name>QFocusWidget</name>
    <message>
        <source>Focus Mode</source>
        <translation>聚焦模式</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手动</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Auto Focus</source>
        <translation>自动聚焦</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>变倍</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>聚焦</translation>
    </message>
    <message>
        <source>Device is not connect.</source>
        <translation>设备未连接</translation>
    </message>
    <message>
        <source>Failed to get focus mode.</source>
        <translation>获取聚焦模式失败</translation>
    </message>
    <message>
        <source>Operate failed</source>
        <translation>操作失败</translation>
    </message>
    <message>
        <source>Failed to set focus mode</source>
        <translation>聚焦模式设置失败</translation>
    </message>
    <message>
        <source>Failed to move the focus</source>
        <translation>聚焦调节失败</translation>
    </message>
    <message>
        <source>Failed to zoom</source>
        <translation>变倍失败</translation>
    </message>
    <message>
        <source>Auto focus failed</source>
        <translation>自动聚焦失败</translation>
    </message>
    <message>
        <source>The focus mode</source>
        <translation>聚焦模式</translation>
    </message>
</context>
<context>
    <name>QSettingCtrl</name>
    <message>
        <source>QSettingCtrl</source>
        <translation>QSettingCtrl</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>VersionUpdate</source>
        <translation>版本升级</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>调焦</translation>
    </message>
</context>
<context>
    <name>QNUCWidget</name>
    <message>
        <source>Low Temper</source>
        <translation>低温</translation>
    </message>
    <message>
        <source>First</source>
        <translation>一档</translation>
    </message>
    <message>
        <source>Low Temper Second</source>
        <translation>低温二档</translation>
    </message>
    <message>
        <source>High Temper</source>
        <translation>高温</translation>
    </message>
    <message>
        <source>Ultimate</source>
        <translation>极致</translation>
    </message>
    <message>
        <source>Switch Gear</source>
        <translation>切换档位</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手动</translation>
    </message>
    <message>
        <source>Save Time</source>
        <translation>保存时间:</translation>
    </message>
    <message>
        <source>Save Count</source>
        <translation>保存次数:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Error Code</source>
        <translation>错误码</translation>
    </message>
    <message>
        <source>Device is not connect.</source>
        <translation>设备未连接</translation>
    </message>
    <message>
        <source>Operate succeed</source>
        <translation>操作成功</translation>
    </message>
    <message>
        <source>Hot Balance</source>
        <translation>热平衡</translation>
    </message>
    <message>
        <source>Test result</source>
        <translation>检测结果</translation>
    </message>
    <message>
        <source>Detection</source>
        <translation>检测</translation>
    </message>
    <message>
        <source>NUC Correct</source>
        <translation>NUC</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Black1</source>
        <translation>黑体1</translation>
    </message>
    <message>
        <source>Black2</source>
        <translation>黑体2</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Response Rate</source>
        <translation>响应率</translation>
    </message>
    <message>
        <source>Data Record</source>
        <translation>数据记录</translation>
    </message>
    <message>
        <source>NUC_BLACK1 failed</source>
        <translation>采集黑体1数据失败</translation>
    </message>
    <message>
        <source>NUC_BLACK2 failed</source>
        <translation>采集黑体2数据失败</translation>
    </message>
    <message>
        <source>NUC Save failed</source>
        <translation>保存NUC校正时间和次数失败</translation>
    </message>
    <message>
        <source>Get NUC Output failed</source>
        <translation>获取NUC保存时间和次数失败</translation>
    </message>
    <message>
        <source>Failed to get thermal equilibrium</source>
        <translation>获取热平衡失败</translation>
    </message>
    <message>
        <source>Equilibrium</source>
        <translation>平衡</translation>
    </message>
    <message>
        <source>Disequilibrium</source>
        <translation>不平衡</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>The thermal equilibrium</source>
        <translation>热平衡状态</translation>
    </message>
    <message>
        <source>The NUC save record</source>
        <translation>NUC保存时间和次数</translation>
    </message>
    <message>
        <source>the NUC collection</source>
        <translation>NUC 采集</translation>
    </message>
</context>
<context>
    <name>QSFFCWidget</name>
    <message>
        <source>Low Temper</source>
        <translation>低温</translation>
    </message>
    <message>
        <source>First</source>
        <translation>一档</translation>
    </message>
    <message>
        <source>Low Temper Second</source>
        <translation>低温二档</translation>
    </message>
    <message>
        <source>High Temper</source>
        <translation>高温</translation>
    </message>
    <message>
        <source>Ultimate</source>
        <translation>极致</translation>
    </message>
    <message>
        <source>Switch Gear</source>
        <translation>切换档位</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手动</translation>
    </message>
    <message>
        <source>Save Time</source>
        <translation>保存时间:</translation>
    </message>
    <message>
        <source>Save Count</source>
        <translation>保存次数:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Error Code</source>
        <translation>错误码</translation>
    </message>
    <message>
        <source>Device is not connect.</source>
        <translation>设备未连接</translation>
    </message>
    <message>
        <source>Operate succeed</source>
        <translation>操作成功</translation>
    </message>
    <message>
        <source>SFFC</source>
        <translation>SFFC</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>开启</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Data Record</source>
        <translation>数据记录</translation>
    </message>
    <message>
        <source>Normal Temp Env</source>
        <translation>常温环境</translation>
    </message>
    <message>
        <source>High Temp Env</source>
        <translation>高温环境</translation>
    </message>
    <message>
        <source>Collect</source>
        <translation>采集</translation>
    </message>
    <message>
        <source>Auto Remove Bad Pixels</source>
        <translation>自动去除坏点</translation>
    </message>
    <message>
        <source>Lens needs to face a uniform constant-temperature surface.Heat sources in the image may cause pixel misjudgment.It is recommended to perform bad pixel auto-detection before each SFFC correction.</source>
        <translation>镜头需对准均匀的恒温面，画面中的热源可能导致像素误判。建议在每次SFFC校正前先进行坏点自动检测。</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>检测</translation>
    </message>
    <message>
        <source>Restore Default</source>
        <translation>恢复默认</translation>
    </message>
    <message>
        <source>Current Environment</source>
        <translation>当前环境</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Normal Temper</source>
        <translation>常温</translation>
    </message>
    <message>
        <source>Get SFFC Enable failed</source>
        <translation>获取SFFC开关失败</translation>
    </message>
    <message>
        <source>Get SFFC failed</source>
        <translation>获取SFFC失败</translation>
    </message>
    <message>
        <source>Failed to get SFFC environment</source>
        <translation>获取SFFC环境失败</translation>
    </message>
    <message>
        <source>Set SFFC Enable failed</source>
        <translation>设置SFFC开关失败</translation>
    </message>
    <message>
        <source>SFFC Collect failed</source>
        <translation>SFFC采集失败</translation>
    </message>
    <message>
        <source>SFFC Save failed</source>
        <translation>SFFC保存失败</translation>
    </message>
    <message>
        <source>Get Gain Model failed</source>
        <translation>获取增益模式失败</translation>
    </message>
    <message>
        <source>Operate failed</source>
        <translation>操作失败</translation>
    </message>
    <message>
        <source>The current environment is unknown, please refresh it before saving</source>
        <translation>当前环境未知，请刷新后再保存</translation>
    </message>
    <message>
        <source>Failed to check bad pixels</source>
        <translation>自动检测坏点失败</translation>
    </message>
    <message>
        <source>Failed to restore bad pixels</source>
        <translation>恢复坏点失败</translation>
    </message>
    <message>
        <source>The SFFC switch</source>
        <translation>SFFC开关</translation>
    </message>
    <message>
        <source>The SFFC save record</source>
        <translation>SFFC保存时间和次数</translation>
    </message>
    <message>
        <source>The current environment</source>
        <translation>当前环境</translation>
    </message>
    <message>
        <source>The gain mode</source>
        <translation>增益模式</translation>
    </message>
</context>
<context>
    <name>QDeltaBWidget</name>
    <message>
        <source>Open</source>
        <translation>开启</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Collect</source>
        <translation>采集</translation>
    </message>
    <message>
        <source>Detection</source>
        <translation>检测</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Data Record</source>
        <translation>数据记录</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>TemperDrift</source>
        <translation>DFC</translation>
    </message>
    <message>
        <source>Gate Threshold</source>
        <translation>门限阈值</translation>
    </message>
    <message>
        <source>[1-10] please sure cold device before correct</source>
        <translation>[1-10] 校正前请确保设备处于冷机状态</translation>
    </message>
    <message>
        <source>TempRise:</source>
        <translation>温升:</translation>
    </message>
    <message>
        <source>Cur State:</source>
        <translation>当前状态:</translation>
    </message>
    <message>
        <source>Save Count:</source>
        <translation>保存次数:</translation>
    </message>
    <message>
        <source>Save Time:</source>
        <translation>保存时间:</translation>
    </message>
    <message>
        <source>Failed to obtain temperature drift compensation results</source>
        <translation>获取温漂补偿结果失败</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>Not collected</source>
        <translation>未采集</translation>
    </message>
    <message>
        <source>Collecting</source>
        <translation>采集中</translation>
    </message>
    <message>
        <source>Collect failed</source>
        <translation>采集失败</translation>
    </message>
    <message>
        <source>Collect success: Unknown</source>
        <translation>采集成功：未知</translation>
    </message>
    <message>
        <source>Not checked</source>
        <translation>未检测</translation>
    </message>
    <message>
        <source>Collect success: Checking</source>
        <translation>采集成功：检测中</translation>
    </message>
    <message>
        <source>Check success: Qualified</source>
        <translation>检测成功：合格</translation>
    </message>
    <message>
        <source>Check success: Data abnormality, please collect again after the device cools down</source>
        <translation>检测成功：数据异常，请待设备冷却后重新采集</translation>
    </message>
    <message>
        <source>Device is not connect.</source>
        <translation>设备未连接</translation>
    </message>
    <message>
        <source>Operate succeed</source>
        <translation>操作成功</translation>
    </message>
    <message>
        <source>Get temper drift switch failed.</source>
        <translation>获取温漂开关失败。</translation>
    </message>
    <message>
        <source>DeltaB Threshold Get failed.</source>
        <translation>获取阈值失败。</translation>
    </message>
    <message>
        <source>Get Temper Drift data and count failed.</source>
        <translation>获取温漂保存时间和次数失败。</translation>
    </message>
    <message>
        <source>Set TemperDrift Switch failed.</source>
        <translation>设置温漂开关失败。</translation>
    </message>
    <message>
        <source>DeltaB threshold is between [1, 10]</source>
        <translation>阈值范围为[1, 10]</translation>
    </message>
    <message>
        <source>Collect Failed</source>
        <translation>采集失败</translation>
    </message>
    <message>
        <source>Check temperDrift failed.</source>
        <translation>温漂数据检测失败。</translation>
    </message>
    <message>
        <source>Save temperDrift count and time failed.</source>
        <translation>保存温漂次数和时间失败。</translation>
    </message>
    <message>
        <source>The temperature drift switch</source>
        <translation>温漂开关</translation>
    </message>
    <message>
        <source>The DeltaB threshold</source>
        <translation>温漂阈值</translation>
    </message>
    <message>
        <source>The temperature drift save record</source>
        <translation>温漂保存时间和次数</translation>
    </message>
    <message>
        <source>The temperature drift state</source>
        <translation>温漂状态</translation>
    </message>
</context>
<context>
    <name>QTempCaliModule</name>
    <message>
        <source>Second Calibration</source>
        <translation>二次标定</translation>
    </message>
    <message>
        <source>Full Calibration</source>
        <translation>完整标定</translation>
    </message>
</context>
<context>
    <name>QFullCalibration</name>
    <message>
        <source>Choose Folder</source>
        <translation>选择文件夹</translation>
    </message>
    <message>
        <source>Choose File</source>
        <translation>选择文件</translation>
    </message>
    <message>
        <source>Data file (*.data)</source>
        <translation>数据文件 (*.data)</translation>
    </message>
    <message>
        <source>Collect Config</source>
        <translation>采集配置</translation>
    </message>
    <message>
        <source>Pod Enable</source>
        <translation>吊舱使能</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Collect Mode</source>
        <translation>采集模式</translation>
    </message>
    <message>
        <source>Collect Only</source>
        <translation>仅采集</translation>
    </message>
    <message>
        <source>Collect + Adjust</source>
        <translation>标定</translation>
    </message>
    <message>
        <source>Calibration Operation</source>
        <translation>标定操作</translation>
    </message>
    <message>
        <source>Calibration Time</source>
        <translation>标定时间</translation>
    </message>
    <message>
        <source>min</source>
        <translation>分钟</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Blackbody Temp</source>
        <translation>黑体温度</translation>
    </message>
    <message>
        <source>High Temper</source>
        <translation>高温</translation>
    </message>
    <message>
        <source>Low Temper</source>
        <translation>低温</translation>
    </message>
    <message>
        <source>Set calibration RECT</source>
        <translation>设置标定框</translation>
    </message>
    <message>
        <source>Save calibration RECT</source>
        <translation>保存标定框</translation>
    </message>
    <message>
        <source>Collect</source>
        <translation>采集</translation>
    </message>
    <message>
        <source>Calibrate</source>
        <translation>标定</translation>
    </message>
    <message>
        <source>Single Gear Verify</source>
        <translation>单档验证</translation>
    </message>
    <message>
        <source>Comprehensive Verify</source>
        <translation>综合验证</translation>
    </message>
    <message>
        <source>Restore Default</source>
        <translation>恢复默认</translation>
    </message>
    <message>
        <source>Temp Params</source>
        <translation>温度参数</translation>
    </message>
    <message>
        <source>Save Config</source>
        <translation>保存配置</translation>
    </message>
    <message>
        <source>Calibration Config</source>
        <translation>标定配置</translation>
    </message>
    <message>
        <source>import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Set RECT will clear all rules, please confirm</source>
        <translation>设置标定框后将清除所有规则，规则属性页的距离将设为0米，是否继续？</translation>
    </message>
    <message>
        <source>The number of rule types is incorrect, there can only be 2</source>
        <translation>请先生成标定框</translation>
    </message>
    <message>
        <source>Wrong rule type, should be a rectangle</source>
        <translation>规则类型错误，请先设置标定框。</translation>
    </message>
    <message>
        <source>The calibration time must be 15 to 60 minutes</source>
        <translation>标定时间须为15到60分钟</translation>
    </message>
    <message>
        <source>Operate succeed</source>
        <translation>操作成功</translation>
    </message>
    <message>
        <source>Operate failed</source>
        <translation>操作失败</translation>
    </message>
    <message>
        <source>Export succeed</source>
        <translation>导出成功</translation>
    </message>
    <message>
        <source>Export failed</source>
        <translation>导出失败</translation>
    </message>
    <message>
        <source>Import succeed</source>
        <translation>导入成功</translation>
    </message>
    <message>
        <source>Import failed</source>
        <translation>导入失败</translation>
    </message>
    <message>
        <source>Save the calibration boxes first</source>
        <translation>请先保存标定框</translation>
    </message>
    <message>
        <source>The camera holds no calibration boxes (it was restarted or reconnected since they were saved): save the calibration boxes again, then collect.</source>
        <translation>相机中没有标定框（保存后相机曾重启或重新连接）：请重新保存标定框后再采集。</translation>
    </message>
    <message>
        <source>The camera has no finished collection to calibrate from: collect first and wait until the collection is done.</source>
        <translation>相机中没有已完成的采集数据：请先采集，并等待采集完成后再标定。</translation>
    </message>
    <message>
        <source>The camera has no finished calibration to verify: calibrate first and wait until the calibration is done.</source>
        <translation>相机中没有已完成的标定：请先标定，并等待标定完成后再验证。</translation>
    </message>
    <message>
        <source>Failed to set the blackbody temperatures</source>
        <translation>设置黑体温度失败</translation>
    </message>
    <message>
        <source>Failed to set the calibration time</source>
        <translation>设置标定时间失败</translation>
    </message>
    <message>
        <source>Failed to save the calibration configuration</source>
        <translation>保存标定配置失败</translation>
    </message>
    <message>
        <source>Failed to restore the calibration defaults</source>
        <translation>恢复标定默认值失败</translation>
    </message>
    <message>
        <source>Failed to set the pod mode</source>
        <translation>设置吊舱使能失败</translation>
    </message>
    <message>
        <source>Failed to set the pod mode and the collect mode</source>
        <translation>设置吊舱使能和采集模式失败</translation>
    </message>
    <message>
        <source>Failed to save the calibration boxes</source>
        <translation>保存标定框失败</translation>
    </message>
    <message>
        <source>Failed to start the collection</source>
        <translation>启动采集失败</translation>
    </message>
    <message>
        <source>Failed to start the calibration</source>
        <translation>启动标定失败</translation>
    </message>
    <message>
        <source>Failed to start the single gear verification</source>
        <translation>启动单档验证失败</translation>
    </message>
    <message>
        <source>Failed to start the comprehensive verification</source>
        <translation>启动综合验证失败</translation>
    </message>
    <message>
        <source>Failed to export the calibration configuration to %1</source>
        <translation>导出标定配置到 %1 失败</translation>
    </message>
    <message>
        <source>Failed to import the calibration configuration from %1</source>
        <translation>从 %1 导入标定配置失败</translation>
    </message>
    <message>
        <source>The calibration configuration could not be exported to %1: %2 Nothing was saved.</source>
        <translation>无法将标定配置导出到 %1：%2未保存任何内容。</translation>
    </message>
    <message>
        <source>Exported to %1</source>
        <translation>已导出到 %1</translation>
    </message>
    <message>
        <source>The pod mode</source>
        <translation>吊舱使能</translation>
    </message>
</context>
<context>
    <name>QFullCalibrationCollectTableDlg</name>
    <message>
        <source>Temp Params</source>
        <translation>温度参数</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>加载中...</translation>
    </message>
    <message>
        <source>Failed to read the collect configuration</source>
        <translation>读取采集配置失败</translation>
    </message>
    <message>
        <source>Failed to read the collect table</source>
        <translation>读取采集表失败</translation>
    </message>
    <message>
        <source>Collect Config</source>
        <translation>采集配置</translation>
    </message>
    <message>
        <source>Cavity Temp Info</source>
        <translation>腔体温度</translation>
    </message>
    <message>
        <source>Temp Histogram Cfg</source>
        <translation>平滑系数</translation>
    </message>
    <message>
        <source>Collect Coefficient</source>
        <translation>采集系数</translation>
    </message>
    <message>
        <source>GearLow1</source>
        <translation>低温一档</translation>
    </message>
    <message>
        <source>GearLow2</source>
        <translation>低温二档</translation>
    </message>
    <message>
        <source>GearHigh</source>
        <translation>高温档</translation>
    </message>
    <message>
        <source>GearLow1/High</source>
        <translation>低温一档/高温档</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>值</translation>
    </message>
    <message>
        <source>Collect State</source>
        <translation>采集状态</translation>
    </message>
    <message>
        <source>Calibrate State</source>
        <translation>标定状态</translation>
    </message>
    <message>
        <source>Verify State Low</source>
        <translation>低档验证状态</translation>
    </message>
    <message>
        <source>Verify State High</source>
        <translation>高档验证状态</translation>
    </message>
    <message>
        <source>Verify State Comprehensive</source>
        <translation>综合验证状态</translation>
    </message>
    <message>
        <source>Uncollected</source>
        <translation>未采集</translation>
    </message>
    <message>
        <source>Collecting</source>
        <translation>采集中</translation>
    </message>
    <message>
        <source>Collected</source>
        <translation>已采集</translation>
    </message>
    <message>
        <source>Collect Failed</source>
        <translation>采集失败</translation>
    </message>
    <message>
        <source>Uncalibrated</source>
        <translation>未标定</translation>
    </message>
    <message>
        <source>Calibrating</source>
        <translation>标定中</translation>
    </message>
    <message>
        <source>Calibrated</source>
        <translation>已标定</translation>
    </message>
    <message>
        <source>Calibrate Failed</source>
        <translation>标定失败</translation>
    </message>
    <message>
        <source>Unverified</source>
        <translation>未验证</translation>
    </message>
    <message>
        <source>Verifying</source>
        <translation>验证中</translation>
    </message>
    <message>
        <source>Verified</source>
        <translation>已验证</translation>
    </message>
    <message>
        <source>Verify Failed</source>
        <translation>验证失败</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>Temp Value</source>
        <translation>腔体温度</translation>
    </message>
    <message>
        <source>Compensate Coef</source>
        <translation>补偿系数</translation>
    </message>
    <message>
        <source>[%1] %2</source>
        <translation>[%1] %2</translation>
    </message>
    <message>
        <source>Normal Temp</source>
        <translation>常温</translation>
    </message>
    <message>
        <source>Low Temp</source>
        <translation>低温</translation>
    </message>
    <message>
        <source>High Temp</source>
        <translation>高温</translation>
    </message>
    <message>
        <source>Extra</source>
        <translation>附加</translation>
    </message>
    <message>
        <source>[%1] Change Status</source>
        <translation>[%1] 变化状态</translation>
    </message>
    <message>
        <source>Gear</source>
        <translation>档位</translation>
    </message>
    <message>
        <source>Low Smoothing Coef</source>
        <translation>低温平滑系数</translation>
    </message>
    <message>
        <source>High Smoothing Coef</source>
        <translation>高温平滑系数</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Cold Machine</source>
        <translation>冷机</translation>
    </message>
    <message>
        <source>Hot Machine</source>
        <translation>热机</translation>
    </message>
    <message>
        <source>[%1] Device Temp</source>
        <translation>[%1] 设备温度</translation>
    </message>
    <message>
        <source>[%1] Gray Scale Factor</source>
        <translation>[%1] 灰度系数</translation>
    </message>
    <message>
        <source>[%1] Base Temper Compen</source>
        <translation>[%1] 基温补偿</translation>
    </message>
    <message>
        <source>[%1] Gray Scale Factor B</source>
        <translation>[%1] 灰度系数B</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Max(%1)</source>
        <translation>最大值(%1)</translation>
    </message>
    <message>
        <source>Min(%1)</source>
        <translation>最小值(%1)</translation>
    </message>
    <message>
        <source>MaxDiff(%1)</source>
        <translation>最大差值(%1)</translation>
    </message>
    <message>
        <source>MinDiff(%1)</source>
        <translation>最小差值(%1)</translation>
    </message>
    <message>
        <source>State(%1)</source>
        <translation>状态(%1)</translation>
    </message>
    <message>
        <source>Base Temper Factor</source>
        <translation>基温系数</translation>
    </message>
    <message>
        <source>Target Temp</source>
        <translation>目标温度</translation>
    </message>
    <message>
        <source>Max Diff</source>
        <translation>最大差值</translation>
    </message>
    <message>
        <source>Max Fluctuat</source>
        <translation>最大波动</translation>
    </message>
    <message>
        <source>The collect configuration</source>
        <translation>采集配置</translation>
    </message>
    <message>
        <source>The collect table</source>
        <translation>采集表</translation>
    </message>
</context>
<context>
    <name>QDPCWidget</name>
    <message>
        <source>QDPCWidget</source>
        <translation>BPC</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>BadPixelCoordinate</source>
        <translation>坐标</translation>
    </message>
    <message>
        <source>BadPixelColCoordinate</source>
        <translation>列</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>QDataCollectWidget</name>
    <message>
        <source>Enter the interval in whole seconds, from %1 to %2.</source>
        <translation>请输入以秒为单位的整数间隔，范围%1到%2。</translation>
    </message>
    <message>
        <source>Enter a page number from 1 to %1.</source>
        <translation>请输入页码，范围1到%1。</translation>
    </message>
    <message>
        <source>Data Collect</source>
        <translation>数据采集</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>s</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Get</source>
        <translation>获取</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>First</source>
        <translation>首页</translation>
    </message>
    <message>
        <source>Prev</source>
        <translation>上一页</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一页</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>尾页</translation>
    </message>
    <message>
        <source>Jump</source>
        <translation>跳转</translation>
    </message>
    <message>
        <source>Export Data</source>
        <translation>导出数据</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>TEC Temp</source>
        <translation>TEC温度</translation>
    </message>
    <message>
        <source>Pre-House Temp</source>
        <translation>挡片前腔体温度</translation>
    </message>
    <message>
        <source>House Temp</source>
        <translation>腔体温度</translation>
    </message>
    <message>
        <source>Board Temp</source>
        <translation>电路板温度</translation>
    </message>
    <message>
        <source>Back Temp</source>
        <translation>后腔温度</translation>
    </message>
    <message>
        <source>Drift Temp</source>
        <translation>未平滑温度</translation>
    </message>
    <message>
        <source>Spot Temp</source>
        <translation>点温度</translation>
    </message>
    <message>
        <source>Spot Grey</source>
        <translation>点灰度</translation>
    </message>
    <message>
        <source>Coordinate</source>
        <translation>坐标</translation>
    </message>
    <message>
        <source>Before Avg</source>
        <translation>矫正前均值</translation>
    </message>
    <message>
        <source>After Avg</source>
        <translation>矫正后均值</translation>
    </message>
    <message>
        <source>Avg Diff</source>
        <translation>均值差</translation>
    </message>
    <message>
        <source>Start collect succeed</source>
        <translation>开始采集成功</translation>
    </message>
    <message>
        <source>Start collect failed</source>
        <translation>开始采集失败</translation>
    </message>
    <message>
        <source>Stop collect succeed</source>
        <translation>停止采集成功</translation>
    </message>
    <message>
        <source>Stop collect failed</source>
        <translation>停止采集失败</translation>
    </message>
    <message>
        <source>Clear collect succeed</source>
        <translation>清除采集数据成功</translation>
    </message>
    <message>
        <source>Clear collect failed</source>
        <translation>清除采集数据失败</translation>
    </message>
    <message>
        <source>Clear all the data collected in the camera?</source>
        <translation>是否清除相机中采集的所有数据？</translation>
    </message>
    <message>
        <source>Get data failed</source>
        <translation>获取数据失败</translation>
    </message>
    <message>
        <source>No data to export</source>
        <translation>没有可导出的数据</translation>
    </message>
    <message>
        <source>Export succeed</source>
        <translation>导出成功</translation>
    </message>
    <message>
        <source>Export failed</source>
        <translation>导出失败</translation>
    </message>
    <message>
        <source>Excel Files (*.xlsx);;All Files (*)</source>
        <translation>Excel 文件 (*.xlsx);;所有文件 (*)</translation>
    </message>
    <message>
        <source>%1 is kept as it was.</source>
        <translation>原有文件%1保持不变。</translation>
    </message>
    <message>
        <source>No file was made.</source>
        <translation>未生成任何文件。</translation>
    </message>
    <message>
        <source>Export failed: %1 %2</source>
        <translation>导出失败：%1%2</translation>
    </message>
    <message>
        <source>The camera did not deliver the collected data.</source>
        <translation>相机未能提供采集的数据。</translation>
    </message>
    <message>
        <source>The camera was disconnected.</source>
        <translation>相机已断开连接。</translation>
    </message>
    <message>
        <source>The camera's store of collected data emptied while it was read.</source>
        <translation>读取期间相机中采集的数据已被清空。</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>采样间隔</translation>
    </message>
    <message>
        <source>Seconds between two samples. The camera takes samples from Start until Stop.</source>
        <translation>两次采样之间的秒数。相机从点击开始起采集，直到点击停止。</translation>
    </message>
    <message>
        <source>Samples: %1</source>
        <translation>样本数：%1</translation>
    </message>
    <message>
        <source>Exported %1 samples to %2</source>
        <translation>已导出%1条样本到 %2</translation>
    </message>
    <message>
        <source>The camera was disconnected during the collection, after %1 samples. The table keeps what it shows; connect the camera again, then Get and Export Data read the samples it still holds.</source>
        <translation>采集期间相机断开连接，已采集%1条样本。表格保留当前显示的数据；请重新连接相机，再通过“获取”和“导出数据”读取相机中保存的样本。</translation>
    </message>
    <message>
        <source>The collected data could not be read: %1 The table no longer follows the collection and keeps the %2 samples read; press Get to read the camera's store again.</source>
        <translation>无法读取采集的数据：%1表格不再随采集更新，保留已读取的%2条样本；请点击“获取”重新读取相机中的数据。</translation>
    </message>
    <message>
        <source>the export of the collected data</source>
        <translation>采集数据的导出</translation>
    </message>
    <message>
        <source>The collected data</source>
        <translation>采集的数据</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>N/A</translation>
    </message>
</context>
<context>
    <name>QOtherSettings</name>
    <message>
        <source>N/A</source>
        <translation>N/A</translation>
    </message>
    <message>
        <source>Factory</source>
        <translation>工厂模式</translation>
    </message>
    <message>
        <source>Switch</source>
        <translation>切换</translation>
    </message>
    <message>
        <source>DevicePart</source>
        <translation>模组型号</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Thermal log</source>
        <translation>测温日志</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Y-Histogram</source>
        <translation>Y直方图</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>显示</translation>
    </message>
    <message>
        <source>partNumber</source>
        <translation>物料编码</translation>
    </message>
    <message>
        <source>CVBS Spots</source>
        <translation>CVBS高低温点</translation>
    </message>
    <message>
        <source>Hot spot</source>
        <translation>最高温</translation>
    </message>
    <message>
        <source>Cold spot</source>
        <translation>最低温</translation>
    </message>
    <message>
        <source>NUC Backup</source>
        <translation>NUC备份</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Auto record</source>
        <translation>自动录像</translation>
    </message>
    <message>
        <source>To</source>
        <translation>至</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Operate succeed</source>
        <translation>操作成功</translation>
    </message>
    <message>
        <source>Operate failed</source>
        <translation>操作失败</translation>
    </message>
    <message>
        <source>Failed to get DeviceInformation</source>
        <translation>获取设备信息失败</translation>
    </message>
    <message>
        <source>Device is not connect.</source>
        <translation>设备未连接</translation>
    </message>
    <message>
        <source>Please input save path.</source>
        <translation>请输入保存路径</translation>
    </message>
    <message>
        <source>Choose Folder</source>
        <translation>选择文件夹</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>客户端</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>设备</translation>
    </message>
    <message>
        <source>Set Params</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Set Rules</source>
        <translation>设置规则</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>最高温</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>最低温</translation>
    </message>
    <message>
        <source>Avg</source>
        <translation>平均温</translation>
    </message>
    <message>
        <source>Isotherm</source>
        <translation>等温线</translation>
    </message>
    <message>
        <source>IsothermEnable</source>
        <translation>等温线使能</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>MinLimitTemp</source>
        <translation>最低温度</translation>
    </message>
    <message>
        <source>MediumTemp</source>
        <translation>中间温度</translation>
    </message>
    <message>
        <source>MaxLimitTemp</source>
        <translation>最高温度</translation>
    </message>
    <message>
        <source>SaturationTemp</source>
        <translation>饱和灰度</translation>
    </message>
    <message>
        <source>Get</source>
        <translation>获取</translation>
    </message>
    <message>
        <source>Failed to set the device part "%1"</source>
        <translation>设置模组型号“%1”失败</translation>
    </message>
    <message>
        <source>NUC backup failed</source>
        <translation>NUC备份失败</translation>
    </message>
    <message>
        <source>The NUC backup could not be saved as %1: %2</source>
        <translation>NUC备份无法保存为%1：%2</translation>
    </message>
    <message>
        <source>Failed to switch the CVBS spots</source>
        <translation>切换CVBS高低温点失败</translation>
    </message>
    <message>
        <source>The device part</source>
        <translation>模组型号</translation>
    </message>
    <message>
        <source>Failed to switch to factory mode</source>
        <translation>切换工厂模式失败</translation>
    </message>
    <message>
        <source>Failed to open the thermal log</source>
        <translation>打开测温日志失败</translation>
    </message>
    <message>
        <source>Failed to close the thermal log</source>
        <translation>关闭测温日志失败</translation>
    </message>
    <message>
        <source>Failed to set the rules in the camera</source>
        <translation>设置相机规则失败</translation>
    </message>
    <message>
        <source>Failed to set the distance in the camera</source>
        <translation>设置相机距离失败</translation>
    </message>
    <message>
        <source>The isotherm values</source>
        <translation>等温线参数</translation>
    </message>
    <message>
        <source>Failed to set the isotherm values %1</source>
        <translation>设置等温线参数%1失败</translation>
    </message>
    <message>
        <source>The NUC backup could not be saved as %1: %2 Nothing was saved.</source>
        <translation>NUC 备份无法保存为 %1：%2未保存任何内容。</translation>
    </message>
    <message>
        <source>The thermal log could not be written in %1: %2 The log stays off.</source>
        <translation>测温日志无法写入 %1：%2日志保持关闭。</translation>
    </message>
    <message>
        <source>The thermal log could not be written in %1: %2 The log is now off.</source>
        <translation>测温日志无法写入 %1：%2日志现已关闭。</translation>
    </message>
    <message>
        <source>The temperatures of %1</source>
        <translation>%1的温度</translation>
    </message>
    <message>
        <source>The hottest and coldest spot</source>
        <translation>最高温点和最低温点</translation>
    </message>
    <message>
        <source>The camera's own temperatures of %1</source>
        <translation>相机自身测得的%1的温度</translation>
    </message>
</context>
<context>
    <name>QFrameExportWidget</name>
    <message>
        <source>exportFrameData</source>
        <translation>导出帧数据</translation>
    </message>
    <message>
        <source>save Type</source>
        <translation>导出类型</translation>
    </message>
    <message>
        <source>Raw</source>
        <translation>Raw</translation>
    </message>
    <message>
        <source>YUV</source>
        <translation>YUV</translation>
    </message>
    <message>
        <source>SaveFrameNum</source>
        <translation>导出帧数</translation>
    </message>
    <message>
        <source>SavePath</source>
        <translation>保存路径</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Device is not connect.</source>
        <translation>设备未连接</translation>
    </message>
    <message>
        <source>Please choose frame format.</source>
        <translation>请选择帧格式</translation>
    </message>
    <message>
        <source>Please input save path.</source>
        <translation>请输入保存路径</translation>
    </message>
    <message>
        <source>Please save format in 1-1000.</source>
        <translation>请输入1-1000的帧数</translation>
    </message>
    <message>
        <source>Save raw failed.</source>
        <translation>保存RAW失败</translation>
    </message>
    <message>
        <source>Save yuv failed.</source>
        <translation>保存YUV失败</translation>
    </message>
    <message>
        <source>Unable to obtain RAW data, it is recommended to restart the movement.</source>
        <translation>无法获取RAW数据，建议重启机芯</translation>
    </message>
    <message>
        <source>Unable to obtain YUV data, it is recommended to restart the movement.</source>
        <translation>无法获取YUV数据，建议重启机芯</translation>
    </message>
    <message>
        <source>Choose Folder</source>
        <translation>选择文件夹</translation>
    </message>
    <message>
        <source>Path open failed</source>
        <translation>打开文件夹失败</translation>
    </message>
    <message>
        <source>%1 frame export stopped early: %2 of %3 frames saved. The camera's frame size changed; the file holds the frames of the first size.</source>
        <translation>%1帧导出提前结束：已保存%2/%3帧。相机的图像尺寸已改变，文件只保存了原尺寸的帧。</translation>
    </message>
    <message>
        <source>%1 frame export stopped early: %2 of %3 frames saved.</source>
        <translation>%1帧导出提前结束：已保存%2/%3帧。</translation>
    </message>
    <message>
        <source>Frame export finished: %1 frames saved.</source>
        <translation>帧导出完成：已保存%1帧。</translation>
    </message>
    <message>
        <source>%1 frame export stopped early: %2 of %3 frames saved, the file ends in an unfinished frame.</source>
        <translation>%1帧导出提前结束：已保存%2/%3帧，文件末尾有一帧不完整。</translation>
    </message>
    <message>
        <source>No frame has come from the camera for %1 s: %2 of %3 frames are written.
Stop the export? The files keep the frames written so far.</source>
        <translation>相机已有%1秒未发送图像帧：已写入%2/%3帧。
是否停止导出？文件将保留已写入的帧。</translation>
    </message>
    <message>
        <source>%1 without %2 data</source>
        <translation>%1帧没有%2数据</translation>
    </message>
    <message>
        <source>%1 without the radiometric block</source>
        <translation>%1帧缺少测温数据块</translation>
    </message>
    <message>
        <source>%1 with a radiometric block that does not match the frame</source>
        <translation>%1帧的测温数据块与图像不符</translation>
    </message>
    <message>
        <source>%1 short or without a size</source>
        <translation>%1帧数据不全或没有尺寸</translation>
    </message>
    <message>
        <source>%1 frame export: %2 damaged frames were left out (%3); the file holds whole frames only.</source>
        <translation>%1帧导出：已跳过%2个损坏的帧（%3）；文件只保存完整的帧。</translation>
    </message>
    <message>
        <source>The camera was disconnected.</source>
        <translation>相机已断开连接。</translation>
    </message>
    <message>
        <source>No whole frame has come from the camera for %1 s (%4 damaged frames left out so far): %2 of %3 frames are written.
Stop the export? The files keep the frames written so far.</source>
        <translation>相机已有%1秒未发送完整的图像帧（已跳过%4个损坏的帧）：已写入%2/%3帧。
是否停止导出？文件将保留已写入的帧。</translation>
    </message>
    <message>
        <source>%1 frame export: all %2 frames were written, but the file could not be completed; its end may be missing.</source>
        <translation>%1帧导出：%2帧已全部写入，但文件未能完成，末尾可能缺失。</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1%2</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source>%1 %2 could not be made: %3</source>
        <translation>%1。无法创建 %2：%3</translation>
    </message>
</context>
<context>
    <name>QDebugWidget</name>
    <message>
        <source>Protocol</source>
        <translation>协议</translation>
    </message>
    <message>
        <source>Own protocol</source>
        <translation>自有协议</translation>
    </message>
    <message>
        <source>Proprietary protocol</source>
        <translation>私有协议</translation>
    </message>
    <message>
        <source>Command ID</source>
        <translation>命令ID</translation>
    </message>
    <message>
        <source>Command data</source>
        <translation>命令数据</translation>
    </message>
    <message>
        <source>Data type</source>
        <translation>数据类型</translation>
    </message>
    <message>
        <source>Hexadecimal</source>
        <translation>十六进制</translation>
    </message>
    <message>
        <source>Decimal</source>
        <translation>十进制</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>发送</translation>
    </message>
    <message>
        <source>Clear list</source>
        <translation>清空列表</translation>
    </message>
    <message>
        <source>Player video</source>
        <translation>播放视频</translation>
    </message>
    <message>
        <source>No</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Duration(s)</source>
        <translation>耗时(秒)</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>方向</translation>
    </message>
    <message>
        <source>Data length</source>
        <translation>数据长度</translation>
    </message>
    <message>
        <source>Device is not connect.</source>
        <translation>设备未连接</translation>
    </message>
    <message>
        <source>Invalid command ID.</source>
        <translation>命令ID无效</translation>
    </message>
    <message>
        <source>Device not ready</source>
        <translation>模组未就绪</translation>
    </message>
    <message>
        <source>Parameter range error</source>
        <translation>参数错误</translation>
    </message>
    <message>
        <source>Verification error</source>
        <translation>校验错误</translation>
    </message>
    <message>
        <source>Unknown function code</source>
        <translation>未知功能码</translation>
    </message>
    <message>
        <source>Unknown vendor function code</source>
        <translation>未知厂商功能码</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>超时</translation>
    </message>
    <message>
        <source>Byte count error</source>
        <translation>字节数错误</translation>
    </message>
    <message>
        <source>Device feature not enabled</source>
        <translation>模组功能未使能</translation>
    </message>
    <message>
        <source>Unknown Zarvo function code</source>
        <translation>未知Zarvo功能码</translation>
    </message>
    <message>
        <source>CFG error</source>
        <translation>配置错误</translation>
    </message>
    <message>
        <source>Flash error</source>
        <translation>Flash错误</translation>
    </message>
    <message>
        <source>UART error</source>
        <translation>串口错误</translation>
    </message>
    <message>
        <source>Algorithm error</source>
        <translation>算法不正确</translation>
    </message>
    <message>
        <source>Memory error</source>
        <translation>内存错误</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>未知错误</translation>
    </message>
    <message>
        <source>Failed to send the command</source>
        <translation>发送命令失败</translation>
    </message>
</context>
<context>
    <name>QShowVideo</name>
    <message>
        <source>QShowVideo</source>
        <translation>播放视频</translation>
    </message>
    <message>
        <source>Player Video</source>
        <translation>播放视频</translation>
    </message>
</context>
<context>
    <name>QAdvancedSetting</name>
    <message>
        <source>BadPixelChoose</source>
        <translation>坏点校正</translation>
    </message>
    <message>
        <source>NUC</source>
        <translation>非均匀校正</translation>
    </message>
    <message>
        <source>OtherSettings</source>
        <translation>其他设置</translation>
    </message>
    <message>
        <source>ProDebug</source>
        <translation>专家调试</translation>
    </message>
    <message>
        <source>DataCollect</source>
        <translation>数据采集</translation>
    </message>
</context>
<context>
    <name>QAdvancedSettingModule</name>
    <message>
        <source>QAdvancedSetting</source>
        <translation>高级设置</translation>
    </message>
</context>
<context>
    <name>QBadPixelChoose</name>
    <message>
        <source>QBadPixelChoose</source>
        <translation>坏点校正</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>BadPixelCoordinate</source>
        <translation>坐标</translation>
    </message>
    <message>
        <source>BadPixelColCoordinate</source>
        <translation>列</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>AddBP</source>
        <translation>添加坏点</translation>
    </message>
    <message>
        <source>DeleteBP</source>
        <translation>删除坏点</translation>
    </message>
    <message>
        <source>DeleteAllBP</source>
        <translation>删除所有坏点</translation>
    </message>
    <message>
        <source>AddBPCol</source>
        <translation>添加坏列</translation>
    </message>
    <message>
        <source>DeleteBPCol</source>
        <translation>删除坏列</translation>
    </message>
    <message>
        <source>DeleteAllBPCol</source>
        <translation>删除所有坏列</translation>
    </message>
    <message>
        <source>ImageSize</source>
        <translation>调整大小</translation>
    </message>
    <message>
        <source>Device is not connect.</source>
        <translation>设备未连接</translation>
    </message>
    <message>
        <source>The bad pixel is set</source>
        <translation>相同坏点已存在</translation>
    </message>
    <message>
        <source>The bad column is set</source>
        <translation>相同坏列已存在</translation>
    </message>
    <message>
        <source>There are adjacent bad columns</source>
        <translation>此坏列旁已有相邻坏列</translation>
    </message>
</context>
<context>
    <name>QNUCDlg</name>
    <message>
        <source>NUC Setting</source>
        <translation>NUC配置</translation>
    </message>
    <message>
        <source>Remain Time</source>
        <translation>剩余时间</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>使能</translation>
    </message>
    <message>
        <source>Wait Time</source>
        <translation>等待时间</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>分钟</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Hot Balance</source>
        <translation>热平衡</translation>
    </message>
    <message>
        <source>Test result</source>
        <translation>检测结果</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Detection</source>
        <translation>检测</translation>
    </message>
    <message>
        <source>Uniform</source>
        <translation>均匀性</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>阈值</translation>
    </message>
    <message>
        <source>NUC Correct</source>
        <translation>NUC校正</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Black1</source>
        <translation>黑体1</translation>
    </message>
    <message>
        <source>Black2</source>
        <translation>黑体2</translation>
    </message>
    <message>
        <source>Response Rate</source>
        <translation>响应率</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Save Time</source>
        <translation>保存时间</translation>
    </message>
    <message>
        <source>Save Count</source>
        <translation>保存次数</translation>
    </message>
    <message>
        <source>Low Temper</source>
        <translation>低温</translation>
    </message>
    <message>
        <source>High Temper</source>
        <translation>高温</translation>
    </message>
    <message>
        <source>Ultimate</source>
        <translation>极致</translation>
    </message>
    <message>
        <source>Normal Temper</source>
        <translation>常温</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>开启</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Collect</source>
        <translation>采集</translation>
    </message>
    <message>
        <source>Current Environment</source>
        <translation>当前环境</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Tec Temper Correct</source>
        <translation>Tec温度校正</translation>
    </message>
    <message>
        <source>Threshold Set</source>
        <translation>阈值设置</translation>
    </message>
    <message>
        <source>TemperDrift</source>
        <translation>温漂补偿</translation>
    </message>
    <message>
        <source>Gate Threshold</source>
        <translation>门限阈值</translation>
    </message>
    <message>
        <source>[1-10] please sure cold device before correct</source>
        <translation>[1-10]采集前请确认设备充分冷却</translation>
    </message>
    <message>
        <source>TempRise</source>
        <translation>温升:</translation>
    </message>
    <message>
        <source>Cur State:</source>
        <translation>当前状态：</translation>
    </message>
    <message>
        <source>Save Count:</source>
        <translation>保存次数:</translation>
    </message>
    <message>
        <source>Last Save Time:</source>
        <translation>保存时间:</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>Qualified</source>
        <translation>合格</translation>
    </message>
    <message>
        <source>Unqualified</source>
        <translation>不合格</translation>
    </message>
    <message>
        <source>Device is not connect.</source>
        <translation>设备未连接</translation>
    </message>
    <message>
        <source>Error Code</source>
        <translation>错误码</translation>
    </message>
    <message>
        <source>Operate succeed</source>
        <translation>操作成功</translation>
    </message>
    <message>
        <source>Waiting time is between[5, 300]</source>
        <translation>等待时间范围为[5, 300]分钟</translation>
    </message>
    <message>
        <source>NUC_BLACK1 failed</source>
        <translation>采集黑体1数据失败</translation>
    </message>
    <message>
        <source>NUC_BLACK2 failed</source>
        <translation>采集黑体2数据失败</translation>
    </message>
    <message>
        <source>NUC Save failed</source>
        <translation>保存NUC校正时间和次数失败</translation>
    </message>
    <message>
        <source>Get NUC Output failed</source>
        <translation>获取NUC保存时间和次数失败</translation>
    </message>
    <message>
        <source>Get Gain Model failed</source>
        <translation>获取增益模式失败</translation>
    </message>
    <message>
        <source>Set SFFC Enable failed</source>
        <translation>设置SFFC开关失败</translation>
    </message>
    <message>
        <source>Get SFFC Enable failed</source>
        <translation>获取SFFC开关失败</translation>
    </message>
    <message>
        <source>SFFC Collect failed</source>
        <translation>SFFC采集失败</translation>
    </message>
    <message>
        <source>SFFC Save failed</source>
        <translation>SFFC保存失败</translation>
    </message>
    <message>
        <source>Get SFFC failed</source>
        <translation>获取SFFC失败</translation>
    </message>
    <message>
        <source>Failed to get SFFC environment</source>
        <translation>获取SFFC环境失败</translation>
    </message>
    <message>
        <source>The current environment is unknown, please refresh it before saving</source>
        <translation>当前环境未知，请刷新后再保存</translation>
    </message>
    <message>
        <source>The record of the current gain mode is not shown here</source>
        <translation>当前增益模式的记录不在此处显示，请在SFFC页面保存</translation>
    </message>
    <message>
        <source>Set TemperDrift Switch failed.</source>
        <translation>设置温漂开关失败。</translation>
    </message>
    <message>
        <source>DeltaB threshold is between [1, 10]</source>
        <translation>阈值范围为[1, 10]</translation>
    </message>
    <message>
        <source>Collect Failed</source>
        <translation>采集失败</translation>
    </message>
    <message>
        <source>Check temperDrift failed.</source>
        <translation>温漂数据检测失败。</translation>
    </message>
    <message>
        <source>Save temperDrift count and time failed.</source>
        <translation>保存温漂次数和时间失败。</translation>
    </message>
    <message>
        <source>TEC temperature correct failed</source>
        <translation>TEC温度校正失败</translation>
    </message>
    <message>
        <source>Failed to correction</source>
        <translation>校正失败</translation>
    </message>
    <message>
        <source>Correction success</source>
        <translation>校正成功</translation>
    </message>
    <message>
        <source>Commpensation Value</source>
        <translation>补偿值</translation>
    </message>
    <message>
        <source>Get low temperature gear failed</source>
        <translation>获取低温档位失败</translation>
    </message>
    <message>
        <source>The NUC save record</source>
        <translation>NUC保存时间和次数</translation>
    </message>
    <message>
        <source>The low temperature gear</source>
        <translation>低温档位</translation>
    </message>
    <message>
        <source>The gain mode</source>
        <translation>增益模式</translation>
    </message>
    <message>
        <source>The SFFC switch</source>
        <translation>SFFC开关</translation>
    </message>
    <message>
        <source>The SFFC save record</source>
        <translation>SFFC保存时间和次数</translation>
    </message>
    <message>
        <source>Thermal balance check failed</source>
        <translation>热平衡检测失败</translation>
    </message>
    <message>
        <source>Uniformity check failed</source>
        <translation>均匀性检测失败</translation>
    </message>
    <message>
        <source>The temperature drift switch</source>
        <translation>温漂开关</translation>
    </message>
    <message>
        <source>The DeltaB threshold</source>
        <translation>温漂阈值</translation>
    </message>
    <message>
        <source>The temperature drift save record</source>
        <translation>温漂保存时间和次数</translation>
    </message>
    <message>
        <source>The temperature drift state</source>
        <translation>温漂状态</translation>
    </message>
    <message>
        <source>The current environment</source>
        <translation>当前环境</translation>
    </message>
    <message>
        <source>the NUC collection</source>
        <translation>NUC 采集</translation>
    </message>
</context>
<context>
    <name>BadPixelTables</name>
    <message>
        <source>Tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Failed to get Bad Pixels</source>
        <translation>获取坏点失败</translation>
    </message>
    <message>
        <source>Failed to get Bad Columns</source>
        <translation>获取坏列失败</translation>
    </message>
    <message>
        <source>The movement can only set and save 256 bad points at most</source>
        <translation>设备最多只能设置并保存256个坏点</translation>
    </message>
    <message>
        <source>Bad column numbers exceed resolution size</source>
        <translation>设备坏列数超过了分辨率大小</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all bad point markers?</source>
        <translation>请确认是否删除所有坏点?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all bad column markers?</source>
        <translation>请确认是否删除所有坏列?</translation>
    </message>
    <message>
        <source>Operate succeed</source>
        <translation>操作成功</translation>
    </message>
    <message>
        <source>Operate failed</source>
        <translation>操作失败</translation>
    </message>
    <message>
        <source>Device is not connect.</source>
        <translation>设备未连接</translation>
    </message>
    <message>
        <source>Failed to set Bad Pixels</source>
        <translation>设置坏点失败</translation>
    </message>
    <message>
        <source>Failed to set Bad Columns</source>
        <translation>设置坏列失败</translation>
    </message>
    <message>
        <source>Failed to save Bad Pixels</source>
        <translation>保存坏点失败</translation>
    </message>
    <message>
        <source>The camera took the new bad pixels and kept its bad columns.</source>
        <translation>设备已接收新的坏点，坏列保持不变。</translation>
    </message>
    <message>
        <source>The bad pixels</source>
        <translation>坏点</translation>
    </message>
    <message>
        <source>The bad columns</source>
        <translation>坏列</translation>
    </message>
    <message>
        <source>Not in the camera yet: Set or Save sends it</source>
        <translation>尚未写入设备：设置或保存时发送</translation>
    </message>
</context>
<context>
    <name>StepOrderHint</name>
    <message>
        <source>The camera no longer holds blackbody 1 (it was restarted or reconnected since): collect from Blackbody1 again.</source>
        <translation>相机已不再保存黑体1的数据（此后相机曾重启或重新连接）：请从黑体1重新采集。</translation>
    </message>
    <message>
        <source>The camera no longer holds a collection to save (it was restarted or reconnected since): collect both blackbodies again, then save.</source>
        <translation>相机已不再保存待保存的采集数据（此后相机曾重启或重新连接）：请重新采集两个黑体后再保存。</translation>
    </message>
    <message>
        <source>The camera holds no shutterless collection to save (none since it was started or reconnected): collect first, then save.</source>
        <translation>相机中没有可保存的SFFC采集数据（自相机启动或重新连接以来未采集）：请先采集，再保存。</translation>
    </message>
    <message>
        <source>The camera's drift compensation is off: open it first, then collect.</source>
        <translation>相机的温漂补偿已关闭：请先开启，再采集。</translation>
    </message>
    <message>
        <source>The camera holds no finished drift collection to check: collect first and wait until the state shows the collection succeeded, then check.</source>
        <translation>相机中没有已完成的温漂采集数据可供检测：请先采集，等状态显示采集成功后再检测。</translation>
    </message>
    <message>
        <source>The camera holds no qualified drift data to save: collect, check and wait until the check shows the data qualified, then save.</source>
        <translation>相机中没有检测合格的温漂数据可供保存：请先采集并检测，等检测显示合格后再保存。</translation>
    </message>
</context>
<context>
    <name>RuleToolTips</name>
    <message>
        <source>Point</source>
        <translation>点</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>线</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>矩形</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>椭圆</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>圆</translation>
    </message>
    <message>
        <source>Polygon</source>
        <translation>多边形</translation>
    </message>
    <message>
        <source>Clear all rules</source>
        <translation>清除全部规则</translation>
    </message>
</context>
<context>
    <name>WriteFailure</name>
    <message>
        <source>The file could not be written.</source>
        <translation>无法写入文件。</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>磁盘已满。</translation>
    </message>
    <message>
        <source>The file has grown beyond the largest size allowed.</source>
        <translation>文件已超过允许的最大大小。</translation>
    </message>
    <message>
        <source>The disk is read-only.</source>
        <translation>磁盘为只读。</translation>
    </message>
    <message>
        <source>The folder cannot be written.</source>
        <translation>无法写入该文件夹。</translation>
    </message>
    <message>
        <source>The folder does not exist.</source>
        <translation>文件夹不存在。</translation>
    </message>
    <message>
        <source>The disk reported an input/output error.</source>
        <translation>磁盘报告了输入/输出错误。</translation>
    </message>
    <message>
        <source>Writing the file failed: %1.</source>
        <translation>写入文件失败：%1。</translation>
    </message>
    <message>
        <source>A file stands where a folder of the path should be.</source>
        <translation>路径中应为文件夹的位置是一个文件。</translation>
    </message>
    <message>
        <source>A folder stands where the file should be.</source>
        <translation>应为文件的位置是一个文件夹。</translation>
    </message>
</context>
<context>
    <name>QCustomLineEdit</name>
    <message>
        <source>%1 to %2</source>
        <translation>%1到%2</translation>
    </message>
    <message>
        <source>Enter a number from %1.</source>
        <translation>请输入%1之间的数值。</translation>
    </message>
    <message>
        <source>Enter a whole number from %1.</source>
        <translation>请输入%1之间的整数。</translation>
    </message>
    <message>
        <source>The value must be at least %1.</source>
        <translation>数值不能小于%1。</translation>
    </message>
    <message>
        <source>The value must be at most %1.</source>
        <translation>数值不能大于%1。</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>It stays %1.</source>
        <translation>保持为 %1。</translation>
    </message>
</context>
<context>
    <name>RuleParamPanel</name>
    <message>
        <source>There are no parameters to set.</source>
        <translation>没有可设置的参数。</translation>
    </message>
    <message>
        <source>Nothing was set; %1 stays %2.</source>
        <translation>未设置任何参数；%1仍为%2。</translation>
    </message>
</context>
<context>
    <name>CameraRefusal</name>
    <message>
        <source>Error Code</source>
        <translation>错误码</translation>
    </message>
    <message>
        <source>the camera is not connected</source>
        <translation>设备未连接</translation>
    </message>
    <message>
        <source>the camera is busy with another procedure</source>
        <translation>设备正忙于其他流程</translation>
    </message>
    <message>
        <source>the camera did not answer in time</source>
        <translation>设备未及时响应</translation>
    </message>
    <message>
        <source>the camera is asleep</source>
        <translation>设备处于休眠状态</translation>
    </message>
    <message>
        <source>a step out of order</source>
        <translation>步骤顺序错误</translation>
    </message>
    <message>
        <source>the camera does not take this value</source>
        <translation>设备不接受该值</translation>
    </message>
    <message>
        <source>the camera sent more than was expected</source>
        <translation>设备返回的数据超出预期</translation>
    </message>
    <message>
        <source>the camera does not know what was asked for</source>
        <translation>设备找不到所请求的对象</translation>
    </message>
    <message>
        <source>the camera refused the command</source>
        <translation>设备拒绝了该命令</translation>
    </message>
    <message>
        <source>the camera does not have this function</source>
        <translation>设备不支持此功能</translation>
    </message>
    <message>
        <source>a file could not be created, read or written</source>
        <translation>文件无法创建、读取或写入</translation>
    </message>
    <message>
        <source>the camera's temperature measurement is not ready</source>
        <translation>设备的测温功能尚未就绪</translation>
    </message>
    <message>
        <source>the camera found the file damaged</source>
        <translation>设备校验文件失败</translation>
    </message>
    <message>
        <source>the program ran out of memory</source>
        <translation>程序内存不足</translation>
    </message>
    <message>
        <source>the camera gave no reason</source>
        <translation>设备未给出原因</translation>
    </message>
    <message>
        <source>The camera may hold what it held before or the new setting. Connect it again, check the setting and try again.</source>
        <translation>设备可能仍保持原来的设置，也可能已采用新设置。请重新连接设备，检查设置后再试。</translation>
    </message>
    <message>
        <source>%1 could not be read</source>
        <translation>无法读取%1</translation>
    </message>
    <message>
        <source>Device is not connect.</source>
        <translation>设备未连接</translation>
    </message>
    <message>
        <source>no error code from the camera</source>
        <translation>相机未给出错误码</translation>
    </message>
    <message>
        <source>no camera answers there: it is unplugged, or on another port</source>
        <translation>那里没有相机应答：相机未插好，或在另一个端口上</translation>
    </message>
    <message>
        <source>the camera holds no such rule</source>
        <translation>相机中没有该规则</translation>
    </message>
</context>
<context>
    <name>StartUp</name>
    <message>
        <source>The data folder %1 (CALIDRA_HOME) cannot be used: it is a file.</source>
        <translation>数据文件夹 %1（CALIDRA_HOME）无法使用：它是一个文件。</translation>
    </message>
    <message>
        <source>The data folder %1 (CALIDRA_HOME) cannot be used: it does not exist and cannot be made.</source>
        <translation>数据文件夹 %1（CALIDRA_HOME）无法使用：它不存在，也无法创建。</translation>
    </message>
    <message>
        <source>The data folder %1 (CALIDRA_HOME) cannot be used: no file can be created in it.</source>
        <translation>数据文件夹 %1（CALIDRA_HOME）无法使用：无法在其中创建文件。</translation>
    </message>
    <message>
        <source>The program's files go to %1 instead.</source>
        <translation>程序的文件改存到 %1。</translation>
    </message>
    <message>
        <source>Settings go to %1, recordings, snapshots and reports to %2 instead.</source>
        <translation>设置改存到 %1，录像、抓图和报告改存到 %2。</translation>
    </message>
    <message>
        <source>%1=%2 is not a whole number: %3 is used instead.</source>
        <translation>%1=%2 不是整数：改用 %3。</translation>
    </message>
    <message>
        <source>%1=%2 is not one of its values: %3 is used instead.</source>
        <translation>%1=%2 不是有效取值：改用 %3。</translation>
    </message>
    <message>
        <source>%1=%2 is not a full path: %3 is used instead.</source>
        <translation>%1=%2 不是完整路径：改用 %3。</translation>
    </message>
    <message>
        <source>%1=%2 is a file, not a folder: %3 is used instead.</source>
        <translation>%1=%2 是文件而不是文件夹：改用 %3。</translation>
    </message>
    <message>
        <source>%1=%2 does not exist and cannot be made: %3 is used instead.</source>
        <translation>%1=%2 不存在，也无法创建：改用 %3。</translation>
    </message>
    <message>
        <source>%1=%2 is a folder in which no file can be created: %3 is used instead.</source>
        <translation>%1=%2 是无法在其中创建文件的文件夹：改用 %3。</translation>
    </message>
    <message>
        <source>%1 holds values the program cannot use:</source>
        <translation>%1 中有程序无法使用的值：</translation>
    </message>
    <message>
        <source>The file is left as it is; a choice made in the program is stored over it.</source>
        <translation>该文件保持不变；在程序中重新选择后会覆盖保存。</translation>
    </message>
    <message>
        <source>%1 cannot be written: settings chosen now are used only until the program closes.</source>
        <translation>%1 无法写入：现在所做的设置只在程序关闭前有效。</translation>
    </message>
    <message>
        <source>%1 held no settings the program can read (it is not a text file). It was kept as %2; the program starts with its default settings.</source>
        <translation>%1 中没有程序能读取的设置（它不是文本文件）。该文件已保留为 %2；程序以默认设置启动。</translation>
    </message>
    <message>
        <source>%1 holds no settings the program can read (it is not a text file), and it could not be renamed: the program starts with its default settings.</source>
        <translation>%1 中没有程序能读取的设置（它不是文本文件），且无法重命名：程序以默认设置启动。</translation>
    </message>
    <message>
        <source>Another Calidra (process %2) already uses the data folder %1. The settings and captures of the two programs may mix: a setting chosen in one can be overwritten by the other. Close one of them, or start this one with another data folder (CALIDRA_HOME).</source>
        <translation>另一个 Calidra（进程 %2）正在使用数据文件夹 %1。两个程序的设置和抓图、录像可能混在一起：在一个程序中选择的设置可能被另一个覆盖。请关闭其中一个，或用另一个数据文件夹（CALIDRA_HOME）启动本程序。</translation>
    </message>
    <message>
        <source>Another Calidra (process %2) has started on the data folder %1 that this one uses. The settings and captures of the two programs may mix: a setting chosen in one can be overwritten by the other. Close one of them.</source>
        <translation>另一个 Calidra（进程 %2）已在本程序使用的数据文件夹 %1 上启动。两个程序的设置和抓图、录像可能混在一起：在一个程序中选择的设置可能被另一个覆盖。请关闭其中一个。</translation>
    </message>
    <message>
        <source>Other Calidra programs (processes %2) have started on the data folder %1 that this one uses. The settings and captures of the programs may mix: a setting chosen in one can be overwritten by another. Close all of them but one.</source>
        <translation>其他 Calidra 程序（进程 %2）已在本程序使用的数据文件夹 %1 上启动。这些程序的设置和抓图、录像可能混在一起：在一个程序中选择的设置可能被另一个覆盖。请只保留其中一个，关闭其余的。</translation>
    </message>
    <message>
        <source>The data folder %1 cannot be marked as used by this program. %2 A Calidra started later on the same folder is not told that this one uses it, and what an earlier run left unfinished there is not cleaned up.</source>
        <translation>无法将数据文件夹 %1 标记为本程序正在使用。%2之后在同一文件夹上启动的 Calidra 不会得知本程序正在使用它，此前运行留下的未完成文件也不会被清理。</translation>
    </message>
    <message>
        <source>%1 cannot be written. %2 Settings chosen now are not kept for the next start.</source>
        <translation>%1 无法写入。%2现在所做的设置不会保留到下次启动。</translation>
    </message>
    <message>
        <source>%1 was found empty or cut short: the settings it held at an earlier start were put back.</source>
        <translation>发现 %1 为空或不完整：已恢复此前启动时保存的设置。</translation>
    </message>
    <message>
        <source>The damaged file was kept as %1.</source>
        <translation>损坏的文件已保留为 %1。</translation>
    </message>
    <message>
        <source>%1 was found empty or cut short, and no whole copy of it could be put back: the settings it lacks are at their defaults.</source>
        <translation>发现 %1 为空或不完整，且无法恢复其完整副本：缺少的设置使用默认值。</translation>
    </message>
</context>
<context>
    <name>CorrectionGainControls</name>
    <message>
        <source>Failed to set gain mode</source>
        <translation>设置增益模式失败</translation>
    </message>
    <message>
        <source>Failed to set low temp gear</source>
        <translation>设置低温档位失败</translation>
    </message>
    <message>
        <source>The low temperature gear</source>
        <translation>低温档位</translation>
    </message>
</context>
<context>
    <name>QIsothermParams</name>
    <message>
        <source>Failed to set the isotherm colour</source>
        <translation>设置等温线颜色失败</translation>
    </message>
    <message>
        <source>The palette</source>
        <translation>伪彩</translation>
    </message>
    <message>
        <source>The isotherm</source>
        <translation>等温线</translation>
    </message>
</context>
</TS>
