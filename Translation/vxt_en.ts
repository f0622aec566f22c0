<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>MainWindow</name>
    <message>
        <source>A firmware update is running. Close the program when it has finished: stopping it now could leave the camera unusable.</source>
        <translation>A firmware update is running. Close the program when it has finished: stopping it now could leave the camera unusable.</translation>
    </message>
    <message>
        <source>Calidra</source>
        <translation>Calidra</translation>
    </message>
    <message>
        <source>The camera layer could not be started</source>
        <translation>The camera layer could not be started</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Meter</source>
        <translation>Meter</translation>
    </message>
    <message>
        <source>Feet</source>
        <translation>Feet</translation>
    </message>
</context>
<context>
    <name>QCtrlModuleWidget</name>
    <message>
        <source>VideoPreview</source>
        <translation>Live</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>DeviceInfo</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>ImageInfo</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Heat map analysis</source>
        <translation>Heatmap</translation>
    </message>
    <message>
        <source>Advanced Settings</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <source>Image Correction</source>
        <translation>Correction</translation>
    </message>
    <message>
        <source>Temp Calibration</source>
        <translation>Calibration</translation>
    </message>
    <message>
        <source>Device is recording.</source>
        <translation>Recording</translation>
    </message>
    <message>
        <source>Device is sleeping</source>
        <translation>The device is sleeping</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>AdvancedPage</source>
        <translation>Advanced settings</translation>
    </message>
</context>
<context>
    <name>QTitleWidget</name>
    <message>
        <source>checkLanguage</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Minimize</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Maximize</translation>
    </message>
    <message>
        <source>Resize</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Save failed</source>
        <translation>Save failed</translation>
    </message>
    <message>
        <source>The language could not be stored in Config.ini. %1 The next start uses the earlier one.</source>
        <translation>The language could not be stored in Config.ini. %1 The next start uses the earlier one.</translation>
    </message>
</context>
<context>
    <name>QAboutDlg</name>
    <message>
        <source>VersionInfo</source>
        <translation>Client Info</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>CopyRight</source>
        <translation>Copyright</translation>
    </message>
    <message>
        <source>openSourceInfo</source>
        <translation>Open Source Info</translation>
    </message>
    <message>
        <source>Open Source License</source>
        <translation>Open Source License</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Path open failed</source>
        <translation>Failed to open folder</translation>
    </message>
</context>
<context>
    <name>QLoadingMsgDlg</name>
    <message>
        <source>Please Wait</source>
        <translation>Please wait...</translation>
    </message>
    <message>
        <source>An operation is running. Close the window when it has finished: stopping it now could leave its work half done.</source>
        <translation>An operation is running. Close the window when it has finished: stopping it now could leave its work half done.</translation>
    </message>
</context>
<context>
    <name>QMessageboxDlg</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>QPasswordDlg</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Password error</source>
        <translation>Incorrect password</translation>
    </message>
</context>
<context>
    <name>QPicCtrlWidget</name>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>QDevInfo</name>
    <message>
        <source>Device Name</source>
        <translation>Device Name</translation>
    </message>
    <message>
        <source>Device Type</source>
        <translation>Device Type</translation>
    </message>
    <message>
        <source>DeviceResolution</source>
        <translation>Resolution</translation>
    </message>
    <message>
        <source>DeviceSN</source>
        <translation>SN</translation>
    </message>
    <message>
        <source>SoftwareVersionInfo</source>
        <translation>Software Version</translation>
    </message>
    <message>
        <source>Temperature measurement</source>
        <translation>Thermography</translation>
    </message>
    <message>
        <source>Observation</source>
        <translation>Security</translation>
    </message>
    <message>
        <source>Failed to get device information</source>
        <translation>Failed to get the device information</translation>
    </message>
</context>
<context>
    <name>QImageCorrectModule</name>
    <message>
        <source>This module must be operated under the guidance of the manufacturer's professional personnel,otherwise, it may result in image abnormalities!</source>
        <translation>This module must be operated under the guidance of the manufacturer's professional personnel, otherwise, it may result in image abnormalities!</translation>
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
        <translation>Connect device</translation>
    </message>
    <message>
        <source>Connection type</source>
        <translation>Connection type</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>UVC</source>
        <translation>UVC</translation>
    </message>
    <message>
        <source>Serial port</source>
        <translation>Serial port</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>Device not found.</source>
        <translation>Device not found.</translation>
    </message>
    <message>
        <source>Failed to switch the connection type</source>
        <translation>Failed to switch the connection type</translation>
    </message>
    <message>
        <source>The camera list</source>
        <translation>The camera list</translation>
    </message>
</context>
<context>
    <name>QVideoWndWidget</name>
    <message>
        <source>AddBP</source>
        <translation>Add defective pixel</translation>
    </message>
    <message>
        <source>DeleteBP</source>
        <translation>Delete defective pixel</translation>
    </message>
    <message>
        <source>DeleteAllBP</source>
        <translation>Delete all defective pixels</translation>
    </message>
    <message>
        <source>AddBPCol</source>
        <translation>Add defective column</translation>
    </message>
    <message>
        <source>DeleteBPCol</source>
        <translation>Delete defective column</translation>
    </message>
    <message>
        <source>DeleteAllBPCol</source>
        <translation>Delete all defective columns</translation>
    </message>
    <message>
        <source>ImageSize</source>
        <translation>Resize</translation>
    </message>
    <message>
        <source>Sleeping</source>
        <translation>Sleeping</translation>
    </message>
    <message>
        <source>The bad pixel is set</source>
        <translation>The same defective pixel has existed</translation>
    </message>
    <message>
        <source>The bad column is set</source>
        <translation>The same defective column already exists</translation>
    </message>
    <message>
        <source>There are adjacent bad columns</source>
        <translation>An adjacent defective column already exists next to the defective column</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>Tip</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all bad point markers?</source>
        <translation>Are you sure you want to delete all defective pixels?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all bad column markers?</source>
        <translation>Are you sure you want to delete all defective columns?</translation>
    </message>
    <message>
        <source>QVideoWndWidget</source>
        <translation>Video</translation>
    </message>
</context>
<context>
    <name>QVideoHistogram</name>
    <message>
        <source>Y-Histogram count</source>
        <translation>Y histogram</translation>
    </message>
</context>
<context>
    <name>QVideoPreviewModuleWidget</name>
    <message>
        <source>White Hot</source>
        <translation>White Hot</translation>
    </message>
    <message>
        <source>Black Hot</source>
        <translation>Black Hot</translation>
    </message>
    <message>
        <source>Fusion</source>
        <translation>Fusion</translation>
    </message>
    <message>
        <source>Rainbow</source>
        <translation>Rainbow</translation>
    </message>
    <message>
        <source>Golden-fall</source>
        <translation>Golden-fall</translation>
    </message>
    <message>
        <source>Fifth-day</source>
        <translation>Fifth-day</translation>
    </message>
    <message>
        <source>Iron Red</source>
        <translation>Iron Red</translation>
    </message>
    <message>
        <source>Amber</source>
        <translation>Amber</translation>
    </message>
    <message>
        <source>Jade</source>
        <translation>Jade</translation>
    </message>
    <message>
        <source>Sunset</source>
        <translation>Sunset</translation>
    </message>
    <message>
        <source>Ice fire</source>
        <translation>Ice fire</translation>
    </message>
    <message>
        <source>Oil-Paint</source>
        <translation>Oil-Paint</translation>
    </message>
    <message>
        <source>Pomegranate</source>
        <translation>Pomegranate</translation>
    </message>
    <message>
        <source>Emerald</source>
        <translation>Emerald</translation>
    </message>
    <message>
        <source>Spring</source>
        <translation>Spring</translation>
    </message>
    <message>
        <source>Summer</source>
        <translation>Summer</translation>
    </message>
    <message>
        <source>Autumn</source>
        <translation>Autumn</translation>
    </message>
    <message>
        <source>Winter</source>
        <translation>Winter</translation>
    </message>
    <message>
        <source>Thermal Detection</source>
        <translation>Thermal Detection</translation>
    </message>
    <message>
        <source>Aurora</source>
        <translation>Aurora</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Wake up</translation>
    </message>
    <message>
        <source>Sleep</source>
        <translation>Sleep</translation>
    </message>
    <message>
        <source>Disconnect the device?</source>
        <translation>Disconnect the device?</translation>
    </message>
    <message>
        <source>Device connect fail prompt1</source>
        <translation>Device disconnected, please check:</translation>
    </message>
    <message>
        <source>Device connect failed, please check:</source>
        <translation>Device connection failed, please check:</translation>
    </message>
    <message>
        <source>Device connect fail prompt2</source>
        <translation>1. Whether the cable between the device and the computer is properly inserted</translation>
    </message>
    <message>
        <source>Device connect fail prompt3</source>
        <translation>2. The device communication preparation takes about 7 seconds after connection. Please try again later</translation>
    </message>
    <message>
        <source>Device Thermal Fail, Please reconnect.</source>
        <translation>Failed to start the temperature measurement. Please reconnect.</translation>
    </message>
    <message>
        <source>Device Real Play Fail, Please reconnect.</source>
        <translation>Failed to start the live video. Please reconnect.</translation>
    </message>
    <message>
        <source>Device is not connect.</source>
        <translation>The device is not connected.</translation>
    </message>
    <message>
        <source>Video is freezing.</source>
        <translation>The video is frozen.</translation>
    </message>
    <message>
        <source>Device is recording.</source>
        <translation>Recording</translation>
    </message>
    <message>
        <source>Fail to close sleep mode.</source>
        <translation>Failed to leave sleep mode.</translation>
    </message>
    <message>
        <source>Fail to start sleep mode.</source>
        <translation>Failed to enter sleep mode.</translation>
    </message>
    <message>
        <source>The drawing area is too small</source>
        <translation>The drawing area is too small</translation>
    </message>
    <message>
        <source>Set Temperature Param Fail</source>
        <translation>Failed to set the temperature parameters</translation>
    </message>
    <message>
        <source>Device is sleeping</source>
        <translation>The device is sleeping</translation>
    </message>
    <message>
        <source>Colorization Set Fail.</source>
        <translation>Failed to set the palette.</translation>
    </message>
    <message>
        <source>Get Color Fail.</source>
        <translation>Failed to read the palette.</translation>
    </message>
    <message>
        <source>Freeze</source>
        <translation>Freeze</translation>
    </message>
    <message>
        <source>Hot spot</source>
        <translation>Hot spot</translation>
    </message>
    <message>
        <source>Cold spot</source>
        <translation>Cold spot</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Snapshot</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>Operate succeed</source>
        <translation>Operation succeeded</translation>
    </message>
    <message>
        <source>Failed to FFC</source>
        <translation>FFC failed</translation>
    </message>
    <message>
        <source>Error Code</source>
        <translation>Error code</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>N/A</translation>
    </message>
    <message>
        <source>Get Temperature Param Fail</source>
        <translation>Get Temperature Param Fail</translation>
    </message>
    <message>
        <source>Recording Start</source>
        <translation>Recording Start</translation>
    </message>
    <message>
        <source>Recording Failed</source>
        <translation>Recording Failed</translation>
    </message>
    <message>
        <source>Record Path Not Exit</source>
        <translation>Record path does not exist</translation>
    </message>
    <message>
        <source>Record folder cannot be written</source>
        <translation>Record folder cannot be written</translation>
    </message>
    <message>
        <source>Record path is not a folder</source>
        <translation>Record path is not a folder</translation>
    </message>
    <message>
        <source>DiskFreeSpace Not Enough</source>
        <translation>Not enough free disk space</translation>
    </message>
    <message>
        <source>Alarm has occurred, manual recording stop</source>
        <translation>Alarm has occurred, manual recording stopped</translation>
    </message>
    <message>
        <source>Unknown Error</source>
        <translation>Unknown Error</translation>
    </message>
    <message>
        <source>The recording stopped: the disk is full.</source>
        <translation>The recording stopped: the disk is full.</translation>
    </message>
    <message>
        <source>The recording stopped: its file could not be written.</source>
        <translation>The recording stopped: its file could not be written.</translation>
    </message>
    <message>
        <source>The recording stopped: its next file could not be opened (%1).</source>
        <translation>The recording stopped: its next file could not be opened (%1).</translation>
    </message>
    <message>
        <source>The recording finished with gaps.</source>
        <translation>The recording finished with gaps.</translation>
    </message>
    <message>
        <source>Nothing of %1 could be kept; the file was removed.</source>
        <translation>Nothing of %1 could be kept; the file was removed.</translation>
    </message>
    <message>
        <source>Camera stalls: %2, %1 s in all without a frame; the video holds its last picture there.</source>
        <translation>Camera stalls: %2, %1 s in all without a frame; the video holds its last picture there.</translation>
    </message>
    <message>
        <source>The camera's picture size changed to %1 × %2: the recording goes on in a new file, %3.</source>
        <translation>The camera's picture size changed to %1 × %2: the recording goes on in a new file, %3.</translation>
    </message>
    <message>
        <source>Recording Finished</source>
        <translation>Recording Finished</translation>
    </message>
    <message>
        <source>The camera gives no serial number; its files are saved in:</source>
        <translation>The camera gives no serial number; its files are saved in:</translation>
    </message>
    <message>
        <source>Snapshot Succeed</source>
        <translation>Snapshot saved</translation>
    </message>
    <message>
        <source>Snapshot Failed</source>
        <translation>Snapshot Failed</translation>
    </message>
    <message>
        <source>Snapshot Path Not Exit</source>
        <translation>Snapshot path does not exist</translation>
    </message>
    <message>
        <source>Snapshot folder cannot be written</source>
        <translation>Snapshot folder cannot be written</translation>
    </message>
    <message>
        <source>Snapshot path is not a folder</source>
        <translation>Snapshot path is not a folder</translation>
    </message>
    <message>
        <source>Export heat map failed</source>
        <translation>Export heat map failed</translation>
    </message>
    <message>
        <source>File Error</source>
        <translation>File Error</translation>
    </message>
    <message>
        <source>Parameters Error</source>
        <translation>Parameters Error</translation>
    </message>
    <message>
        <source>Shutter is acting.</source>
        <translation>Shutter is acting.</translation>
    </message>
    <message>
        <source>No video: the camera sends no frames</source>
        <translation>No video: the camera is sending no frames</translation>
    </message>
    <message>
        <source>No video: every frame from the camera arrives damaged (%1 dropped)</source>
        <translation>No video: every frame from the camera arrives damaged (%1 dropped)</translation>
    </message>
    <message>
        <source>No temperatures: the camera sends no temperature data</source>
        <translation>No temperatures: the camera sends no temperature data</translation>
    </message>
    <message>
        <source>Snapshot failed: the camera sent the picture without its temperature data. Nothing was saved.</source>
        <translation>Snapshot failed: the camera sent the picture without its temperature data. Nothing was saved.</translation>
    </message>
    <message>
        <source>A file stands where the snapshot folder belongs</source>
        <translation>A file stands where the snapshot folder belongs</translation>
    </message>
    <message>
        <source>A file stands where the record folder belongs</source>
        <translation>A file stands where the record folder belongs</translation>
    </message>
    <message>
        <source>Failed to set the measuring rules</source>
        <translation>Failed to set the measuring rules</translation>
    </message>
    <message>
        <source>The rules are back as the camera measures them.</source>
        <translation>The rules are back as the camera measures them.</translation>
    </message>
    <message>
        <source>The measuring parameters</source>
        <translation>The measuring parameters</translation>
    </message>
    <message>
        <source>Failed to start the temperature measurement</source>
        <translation>Failed to start the temperature measurement</translation>
    </message>
    <message>
        <source>Please check:</source>
        <translation>Please check:</translation>
    </message>
    <message>
        <source>Failed to connect the camera</source>
        <translation>Failed to connect the camera</translation>
    </message>
    <message>
        <source>Failed to close the camera</source>
        <translation>Failed to close the camera</translation>
    </message>
    <message>
        <source>Failed to wake the camera after connecting</source>
        <translation>Failed to wake the camera after connecting</translation>
    </message>
    <message>
        <source>Failed to disconnect the camera</source>
        <translation>Failed to disconnect the camera</translation>
    </message>
    <message>
        <source>Failed to start the video</source>
        <translation>Failed to start the video</translation>
    </message>
    <message>
        <source>The camera is disconnected now: connect it again.</source>
        <translation>The camera is disconnected now: connect it again.</translation>
    </message>
    <message>
        <source>Failed to stop the video</source>
        <translation>Failed to stop the video</translation>
    </message>
    <message>
        <source>Failed to leave sleep mode</source>
        <translation>Failed to leave sleep mode</translation>
    </message>
    <message>
        <source>Failed to enter sleep mode</source>
        <translation>Failed to enter sleep mode</translation>
    </message>
    <message>
        <source>Failed to set the palette</source>
        <translation>Failed to set the palette</translation>
    </message>
    <message>
        <source>The palette</source>
        <translation>The palette</translation>
    </message>
    <message>
        <source>The serial number</source>
        <translation>The serial number</translation>
    </message>
    <message>
        <source>The files of this camera are saved in:</source>
        <translation>The files of this camera are saved in:</translation>
    </message>
    <message>
        <source>The snapshot could not be saved. %1 Nothing of it was kept.</source>
        <translation>The snapshot could not be saved. %1 Nothing of it was kept.</translation>
    </message>
    <message>
        <source>Zoom step</source>
        <translation>Zoom step</translation>
    </message>
    <message>
        <source>The recording stopped: the camera was disconnected.</source>
        <translation>The recording stopped: the camera was disconnected.</translation>
    </message>
    <message>
        <source>Nothing was recorded: no frame came from the camera in the %1 s from the start to the stop. No file was kept.</source>
        <translation>Nothing was recorded: no frame came from the camera in the %1 s from the start to the stop. No file was kept.</translation>
    </message>
    <message>
        <source>No frame came before the camera went: no file was kept.</source>
        <translation>No frame came before the camera went: no file was kept.</translation>
    </message>
    <message>
        <source>No frame came for the first %1 s after the start: the video begins that much later.</source>
        <translation>No frame came for the first %1 s after the start: the video begins that much later.</translation>
    </message>
    <message>
        <source>No frame came for the last %1 s before the stop: the video ends that much earlier.</source>
        <translation>No frame came for the last %1 s before the stop: the video ends that much earlier.</translation>
    </message>
    <message>
        <source>Kept: %1 s of video in %2 files, the last of them %3; frames in them: %4.</source>
        <translation>Kept: %1 s of video in %2 files, the last of them %3; frames in them: %4.</translation>
    </message>
    <message>
        <source>Kept: %1 s of video in %2; frames in it: %3.</source>
        <translation>Kept: %1 s of video in %2; frames in it: %3.</translation>
    </message>
    <message>
        <source>The video holds %1 s of the %2 s recorded; frames in it: %3.</source>
        <translation>The video holds %1 s of the %2 s recorded; frames in it: %3.</translation>
    </message>
    <message>
        <source>Frames the camera sent damaged, left out of the recording: %1.</source>
        <translation>Frames the camera sent damaged, left out of the recording: %1.</translation>
    </message>
    <message>
        <source>Frames the computer could not keep up with, left out of the recording: %1.</source>
        <translation>Frames the computer could not keep up with, left out of the recording: %1.</translation>
    </message>
    <message>
        <source>Frames missing: %1. No frame came from the camera for their time.</source>
        <translation>Frames missing: %1. No frame came from the camera for their time.</translation>
    </message>
    <message>
        <source>The chosen path is a file, not a folder.</source>
        <translation>The chosen path is a file, not a folder.</translation>
    </message>
    <message>
        <source>A file stands where one of its folders belongs.</source>
        <translation>A file stands where one of its folders belongs.</translation>
    </message>
    <message>
        <source>The recording could not start in %1. %2 Nothing was recorded.</source>
        <translation>The recording could not start in %1. %2 Nothing was recorded.</translation>
    </message>
    <message>
        <source>The snapshot could not be saved in %1. %2 Nothing of it was kept.</source>
        <translation>The snapshot could not be saved in %1. %2 Nothing of it was kept.</translation>
    </message>
    <message>
        <source>The recording stopped: its file could not be written. %1</source>
        <translation>The recording stopped: its file could not be written. %1</translation>
    </message>
    <message>
        <source>Stopped with it: %1.</source>
        <translation>Stopped with it: %1.</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>The camera's serial number</source>
        <translation>The camera's serial number</translation>
    </message>
    <message>
        <source>The camera's software version</source>
        <translation>The camera's software version</translation>
    </message>
    <message>
        <source>Captures need at least %1 free; only %2 is free there.</source>
        <translation>Captures need at least %1 free; only %2 is free there.</translation>
    </message>
    <message>
        <source>The temperatures of %1</source>
        <translation>The temperatures of %1</translation>
    </message>
    <message>
        <source>The hottest and coldest spot</source>
        <translation>The hottest and coldest spot</translation>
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
        <translation>Temp Result</translation>
    </message>
    <message>
        <source>GainModel</source>
        <translation>Gain Mode</translation>
    </message>
    <message>
        <source>Rule Property</source>
        <translation>Rule Property</translation>
    </message>
    <message>
        <source>GlobalThermalSet</source>
        <translation>Global Temp Config</translation>
    </message>
    <message>
        <source>Second Calibration</source>
        <translation>Secondary Calibration</translation>
    </message>
    <message>
        <source>Isotherm</source>
        <translation>Isotherm</translation>
    </message>
</context>
<context>
    <name>QVideoTemperResult</name>
    <message>
        <source>QVideoTemperResult</source>
        <translation>Temperature Results</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Max</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>Avg</source>
        <translation>Avg</translation>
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
        <translation>Temperature Overlay</translation>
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
        <translation>Rule Temperature</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Max</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>Avg</source>
        <translation>Avg</translation>
    </message>
</context>
<context>
    <name>QVideoSceneViewCtrl</name>
    <message>
        <source>QVideoSceneViewCtrl</source>
        <translation>QVideoSceneViewCtrl</translation>
    </message>
    <message>
        <source>Delete Rule</source>
        <translation>Delete Rule</translation>
    </message>
    <message>
        <source>Rule Property</source>
        <translation>Rule Property</translation>
    </message>
    <message>
        <source>Video is freezing.</source>
        <translation>Video is freezing.</translation>
    </message>
    <message>
        <source>The maximum number of additions has been reached.</source>
        <translation>The maximum number of additions has been reached.</translation>
    </message>
    <message>
        <source>The drawing area is too small</source>
        <translation>The drawing area is too small</translation>
    </message>
    <message>
        <source>Get Temperature Param Fail</source>
        <translation>Get Temperature Param Fail</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>N/A</translation>
    </message>
    <message>
        <source>Show the rule tools</source>
        <translation>Show the rule tools</translation>
    </message>
    <message>
        <source>Hide the rule tools</source>
        <translation>Hide the rule tools</translation>
    </message>
</context>
<context>
    <name>QRuleParamSet</name>
    <message>
        <source>BasicTemperParam</source>
        <translation>Basic Temp Parameter</translation>
    </message>
    <message>
        <source>EnvironmentTemper</source>
        <translation>Amb. Temp</translation>
    </message>
    <message>
        <source>Humidity</source>
        <translation>Humidity</translation>
    </message>
    <message>
        <source>Rule Property</source>
        <translation>Rule Property</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>Emissivity</source>
        <translation>Emissivity</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>ReflexTemper</source>
        <translation>Reflected Temp</translation>
    </message>
    <message>
        <source>RestoreDefault</source>
        <translation>Restore Default</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>Operate succeed</source>
        <translation>Operation succeeded</translation>
    </message>
    <message>
        <source>Device is not connect.</source>
        <translation>The device is not connected.</translation>
    </message>
</context>
<context>
    <name>QGlobalThermalSetting</name>
    <message>
        <source>TemperUnit</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>RefreshTime</source>
        <translation>Refresh Interval</translation>
    </message>
    <message>
        <source>Full Screen Thermal Show</source>
        <translation>Full-Screen Temp</translation>
    </message>
    <message>
        <source>SaveHeatMapRules</source>
        <translation>Save Rules To HeatMap</translation>
    </message>
    <message>
        <source>Centigrade</source>
        <translation>℃</translation>
    </message>
    <message>
        <source>Fahrenheit</source>
        <translation>℉</translation>
    </message>
    <message>
        <source>Kelvin</source>
        <translation>K</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Save failed</source>
        <translation>Save failed</translation>
    </message>
    <message>
        <source>on</source>
        <translation>on</translation>
    </message>
    <message>
        <source>off</source>
        <translation>off</translation>
    </message>
    <message>
        <source>The temperature unit could not be stored in Config.ini. %1 It stays %2, which the next start uses too.</source>
        <translation>The temperature unit could not be stored in Config.ini. %1 It stays %2, which the next start uses too.</translation>
    </message>
    <message>
        <source>Saving the rules into heat maps could not be stored in Config.ini. %1 It stays %2, which the next start uses too.</source>
        <translation>Saving the rules into heat maps could not be stored in Config.ini. %1 It stays %2, which the next start uses too.</translation>
    </message>
</context>
<context>
    <name>QGainModeSwitch</name>
    <message>
        <source>GainModel</source>
        <translation>Gain Mode</translation>
    </message>
    <message>
        <source>Low Temper</source>
        <translation>Low Temp</translation>
    </message>
    <message>
        <source>High Temper</source>
        <translation>High Temp</translation>
    </message>
    <message>
        <source>Ultimate</source>
        <translation>Ultimate</translation>
    </message>
    <message>
        <source>Switch Gear</source>
        <translation>Switch Gear</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Gears</source>
        <translation>Low Temp Gears</translation>
    </message>
    <message>
        <source>First Gear</source>
        <translation>First Gear</translation>
    </message>
    <message>
        <source>Second Gear</source>
        <translation>Second Gear</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Failed to get gainmodel</source>
        <translation>Failed to get the gain mode</translation>
    </message>
    <message>
        <source>Error Code</source>
        <translation>Error code</translation>
    </message>
    <message>
        <source>Operate failed</source>
        <translation>Operation failed</translation>
    </message>
    <message>
        <source>Operate succeed</source>
        <translation>Operation succeeded</translation>
    </message>
    <message>
        <source>Failed to get low temp gear</source>
        <translation>Failed to get the low temperature gear</translation>
    </message>
    <message>
        <source>Device is not connect.</source>
        <translation>The device is not connected.</translation>
    </message>
    <message>
        <source>Device is sleeping</source>
        <translation>The device is sleeping</translation>
    </message>
    <message>
        <source>Save the config?</source>
        <translation>Save the configuration?</translation>
    </message>
    <message>
        <source>Save succeed</source>
        <translation>Saved successfully</translation>
    </message>
    <message>
        <source>Save failed</source>
        <translation>Save failed</translation>
    </message>
    <message>
        <source>Failed to set gain mode</source>
        <translation>Failed to set the gain mode</translation>
    </message>
    <message>
        <source>Failed to set low temp gear</source>
        <translation>Failed to set the low-temperature gear</translation>
    </message>
    <message>
        <source>Failed to save the gain mode</source>
        <translation>Failed to save the gain mode</translation>
    </message>
</context>
<context>
    <name>QSecondCalibration</name>
    <message>
        <source>Unknown</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>Balanced</source>
        <translation>Equilibrium</translation>
    </message>
    <message>
        <source>Unbalanced</source>
        <translation>Disequilibrium</translation>
    </message>
    <message>
        <source>Qualified</source>
        <translation>Valid</translation>
    </message>
    <message>
        <source>Unqualified</source>
        <translation>Invalid</translation>
    </message>
    <message>
        <source>Balanced state</source>
        <translation>Balanced State</translation>
    </message>
    <message>
        <source>Get balanced state</source>
        <translation>Get Balanced State</translation>
    </message>
    <message>
        <source>Set calibration RECT</source>
        <translation>Set Calibration Box</translation>
    </message>
    <message>
        <source>Save calibration RECT</source>
        <translation>Save Calibration Box</translation>
    </message>
    <message>
        <source>Temperature calibration</source>
        <translation>Temperature Calibration</translation>
    </message>
    <message>
        <source>RestoreDefault</source>
        <translation>Restore Default</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>Low Temper</source>
        <translation>Low Temp</translation>
    </message>
    <message>
        <source>Low Temper Second</source>
        <translation>Low Temp Second Gear</translation>
    </message>
    <message>
        <source>High Temper</source>
        <translation>High Temp</translation>
    </message>
    <message>
        <source>Calibration results</source>
        <translation>Calibration Result</translation>
    </message>
    <message>
        <source>Calibration completion time</source>
        <translation>Completion Time</translation>
    </message>
    <message>
        <source>Blackbody Temp</source>
        <translation>Blackbody Temp</translation>
    </message>
    <message>
        <source>Set RECT will clear all rules, please confirm</source>
        <translation>After setting the calibration box, all rules will be cleared and the distance on the rule property page will be set to 0 meters. Continue?</translation>
    </message>
    <message>
        <source>The number of rule types is incorrect, there can only be 2</source>
        <translation>Please generate calibration box first</translation>
    </message>
    <message>
        <source>Wrong rule type, should be a rectangle</source>
        <translation>Rule type error, please set calibration box first.</translation>
    </message>
    <message>
        <source>High temperature should greater than low temperature</source>
        <translation>During temperature calibration, the high temperature value must be greater than the low temperature value.</translation>
    </message>
    <message>
        <source>Calibration success</source>
        <translation>Calibrated successfully.</translation>
    </message>
    <message>
        <source>Calibration failed</source>
        <translation>Failed to calibrate.</translation>
    </message>
    <message>
        <source>Operate succeed</source>
        <translation>Operation succeeded</translation>
    </message>
    <message>
        <source>Operate failed</source>
        <translation>Operation failed</translation>
    </message>
    <message>
        <source>Failed to read the calibration progress</source>
        <translation>Failed to read the calibration progress</translation>
    </message>
    <message>
        <source>The calibration did not reach 100 % in time.</source>
        <translation>The calibration did not reach 100 % in time.</translation>
    </message>
    <message>
        <source>Failed to set the calibration boxes</source>
        <translation>Failed to set the calibration boxes</translation>
    </message>
    <message>
        <source>Failed to save the calibration boxes</source>
        <translation>Failed to save the calibration boxes</translation>
    </message>
    <message>
        <source>Failed to set the blackbody temperatures</source>
        <translation>Failed to set the blackbody temperatures</translation>
    </message>
    <message>
        <source>The gain mode (and so the blackbody temperatures)</source>
        <translation>The gain mode (and so the blackbody temperatures)</translation>
    </message>
    <message>
        <source>Failed to start the calibration</source>
        <translation>Failed to start the calibration</translation>
    </message>
    <message>
        <source>Failed to stop the calibration</source>
        <translation>Failed to stop the calibration</translation>
    </message>
    <message>
        <source>Failed to record the calibration completion time</source>
        <translation>Failed to record the calibration completion time</translation>
    </message>
    <message>
        <source>The calibration results</source>
        <translation>The calibration results</translation>
    </message>
    <message>
        <source>Failed to restore the calibration defaults</source>
        <translation>Failed to restore the calibration defaults</translation>
    </message>
    <message>
        <source>Failed to prepare the second calibration</source>
        <translation>Failed to prepare the second calibration</translation>
    </message>
    <message>
        <source>the second calibration</source>
        <translation>the second calibration</translation>
    </message>
    <message>
        <source>The balanced state</source>
        <translation>The balanced state</translation>
    </message>
</context>
<context>
    <name>QSecondCalibrationProcessDlg</name>
    <message>
        <source>Please Wait</source>
        <translation>Please wait...</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
</context>
<context>
    <name>QSceneViewCtrl</name>
    <message>
        <source>QSceneViewCtrl</source>
        <translation>QSceneViewCtrl</translation>
    </message>
    <message>
        <source>Delete Rule</source>
        <translation>Delete Rule</translation>
    </message>
    <message>
        <source>Set the positioning point as a point rule</source>
        <translation>Set the positioning point as a point rule</translation>
    </message>
    <message>
        <source>Lock grid</source>
        <translation>Lock grid</translation>
    </message>
    <message>
        <source>Unlock grid</source>
        <translation>Unlock grid</translation>
    </message>
    <message>
        <source>Quit grid</source>
        <translation>Quit grid</translation>
    </message>
    <message>
        <source>Can not add more rules</source>
        <translation>Can not add more rules</translation>
    </message>
</context>
<context>
    <name>QTemperResult</name>
    <message>
        <source>QTemperResult</source>
        <translation>Temperature Results</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Max</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>Avg</source>
        <translation>Avg</translation>
    </message>
</context>
<context>
    <name>QHotImageParamSet</name>
    <message>
        <source>BasicTemperParam</source>
        <translation>Basic Temp Parameter</translation>
    </message>
    <message>
        <source>EnvironmentTemper</source>
        <translation>Amb. Temp</translation>
    </message>
    <message>
        <source>Humidity</source>
        <translation>Humidity</translation>
    </message>
    <message>
        <source>Rule Property</source>
        <translation>Rule Property</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>Emissivity</source>
        <translation>Emissivity</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>ReflexTemper</source>
        <translation>Reflected Temp</translation>
    </message>
    <message>
        <source>RestoreDefault</source>
        <translation>Restore Default</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>Open a picture first.</source>
        <translation>Open a picture first.</translation>
    </message>
</context>
<context>
    <name>QTemperRangeAdjust</name>
    <message>
        <source>TemperRangeAdjust</source>
        <translation>Temp Range</translation>
    </message>
</context>
<context>
    <name>QHotImageCtrl</name>
    <message>
        <source>QHotImageCtrl</source>
        <translation>Heat Map Analysis</translation>
    </message>
    <message>
        <source>MapImport</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>MapExport</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>NotShow</source>
        <translation>Hide Temp</translation>
    </message>
    <message>
        <source>LeftTop</source>
        <translation>Top Left</translation>
    </message>
    <message>
        <source>Max Temp</source>
        <translation>Max Temp</translation>
    </message>
    <message>
        <source>Min Temp</source>
        <translation>Min Temp</translation>
    </message>
    <message>
        <source>AVG Temp</source>
        <translation>Avg Temp</translation>
    </message>
    <message>
        <source>TemperShow</source>
        <translation>Temp Show</translation>
    </message>
    <message>
        <source>White Hot</source>
        <translation>White Hot</translation>
    </message>
    <message>
        <source>Black Hot</source>
        <translation>Black Hot</translation>
    </message>
    <message>
        <source>Rainbow</source>
        <translation>Rainbow</translation>
    </message>
    <message>
        <source>Golden-fall</source>
        <translation>Golden-fall</translation>
    </message>
    <message>
        <source>Iron Red</source>
        <translation>Iron Red</translation>
    </message>
    <message>
        <source>Amber</source>
        <translation>Amber</translation>
    </message>
    <message>
        <source>Ice fire</source>
        <translation>Ice fire</translation>
    </message>
    <message>
        <source>Oil-Paint</source>
        <translation>Oil-Paint</translation>
    </message>
    <message>
        <source>Thermal Detection</source>
        <translation>Thermal Detection</translation>
    </message>
    <message>
        <source>Aurora</source>
        <translation>Aurora</translation>
    </message>
    <message>
        <source>ThermalImage</source>
        <translation>Thermal Image</translation>
    </message>
    <message>
        <source>ExportReport</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Grid thermal info</source>
        <translation>Grid Temperature</translation>
    </message>
    <message>
        <source>X position</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y position</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>Set the positioning point as a point rule</source>
        <translation>Set the positioning point as a point rule</translation>
    </message>
    <message>
        <source>Centigrade</source>
        <translation>℃</translation>
    </message>
    <message>
        <source>Fahrenheit</source>
        <translation>℉</translation>
    </message>
    <message>
        <source>Can not add more rules</source>
        <translation>Can not add more rules</translation>
    </message>
    <message>
        <source>The drawing area is too small</source>
        <translation>The drawing area is too small</translation>
    </message>
    <message>
        <source>Please open grid first</source>
        <translation>Please open grid first</translation>
    </message>
    <message>
        <source>Save failed</source>
        <translation>Save failed</translation>
    </message>
    <message>
        <source>Save succeed</source>
        <translation>Save succeed</translation>
    </message>
    <message>
        <source>Save failed: the file was changed by another program after it was opened, and was left as it is.</source>
        <translation>Save failed: the file was changed by another program after it was opened, and was left as it is.</translation>
    </message>
    <message>
        <source>The picture file was left as it was.</source>
        <translation>The picture file was left as it was.</translation>
    </message>
    <message>
        <source>The picture file can no longer be read: it was moved, deleted or changed by another program. Nothing was written.</source>
        <translation>The picture file can no longer be read: it was moved, deleted or changed by another program. Nothing was written.</translation>
    </message>
    <message>
        <source>Import heat map failed</source>
        <translation>Import heat map failed</translation>
    </message>
    <message>
        <source>Export heat map success</source>
        <translation>Export heat map success</translation>
    </message>
    <message>
        <source>Device is not connect.</source>
        <translation>The device is not connected.</translation>
    </message>
    <message>
        <source>Shutter is acting.</source>
        <translation>Shutter is acting.</translation>
    </message>
    <message>
        <source>File(*.jpg *.png *.bmp)</source>
        <translation>File(*.jpg *.png *.bmp)</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>Tip</translation>
    </message>
    <message>
        <source>The picture has unsaved changes. Save them?</source>
        <translation>The picture has unsaved changes. Save them?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all rules?</source>
        <translation>Are you sure you want to delete all rules?</translation>
    </message>
    <message>
        <source>Grid temperature</source>
        <translation>Grid temperature</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation>The file does not exist.</translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation>The file cannot be read.</translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation>The file is empty.</translation>
    </message>
    <message>
        <source>The file is a picture without temperature data.</source>
        <translation>The file is a picture without temperature data.</translation>
    </message>
    <message>
        <source>The file is cut short.</source>
        <translation>The file is incomplete (cut short).</translation>
    </message>
    <message>
        <source>The file is not a picture.</source>
        <translation>The file is not a picture.</translation>
    </message>
    <message>
        <source>The temperature data in the file is damaged.</source>
        <translation>The temperature data in the file is damaged.</translation>
    </message>
    <message>
        <source>The picture that was open stays open.</source>
        <translation>The picture that was open stays open.</translation>
    </message>
    <message>
        <source>The rendered picture could not be written to %1. %2</source>
        <translation>The rendered picture could not be written to %1. %2</translation>
    </message>
</context>
<context>
    <name>QReportExportDlg</name>
    <message>
        <source>Save failed</source>
        <translation>Save failed</translation>
    </message>
    <message>
        <source>ExportReport</source>
        <translation>Export Report</translation>
    </message>
    <message>
        <source>ParamSettings</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Complete</translation>
    </message>
    <message>
        <source>BasicInfo</source>
        <translation>Basic Information</translation>
    </message>
    <message>
        <source>FileName</source>
        <translation>File Name</translation>
    </message>
    <message>
        <source>SavePath</source>
        <translation>Save Path</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>CoverPage</source>
        <translation>Cover Page</translation>
    </message>
    <message>
        <source>ReportTitle</source>
        <translation>Report Title</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Author</translation>
    </message>
    <message>
        <source>DisplayData</source>
        <translation>Display Data</translation>
    </message>
    <message>
        <source>SelectAll</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Humidity</source>
        <translation>Humidity</translation>
    </message>
    <message>
        <source>EnvironmentTemper</source>
        <translation>Ambient Temperature</translation>
    </message>
    <message>
        <source>ReflexTemper</source>
        <translation>Reflected Temperature</translation>
    </message>
    <message>
        <source>TextNote</source>
        <translation>Text Note</translation>
    </message>
    <message>
        <source>PrevStep</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Open Folder</translation>
    </message>
    <message>
        <source>NextStep</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Cannot be empty</source>
        <translation>Cannot be empty</translation>
    </message>
    <message>
        <source>The file already exist,Replace it</source>
        <translation>The file already exists. Replace it?</translation>
    </message>
    <message>
        <source>Export successful</source>
        <translation>Export successful</translation>
    </message>
    <message>
        <source>Export failed</source>
        <translation>Export failed</translation>
    </message>
    <message>
        <source>The file path is too long</source>
        <translation>The file path is too long</translation>
    </message>
    <message>
        <source>Report path does not exist</source>
        <translation>Report path does not exist</translation>
    </message>
    <message>
        <source>Report path is not a folder</source>
        <translation>Report path is not a folder</translation>
    </message>
    <message>
        <source>Report folder cannot be written</source>
        <translation>Report folder cannot be written</translation>
    </message>
    <message>
        <source>Picture could not be saved in the Res folder</source>
        <translation>Picture could not be saved in the Res folder</translation>
    </message>
    <message>
        <source>Report file could not be written</source>
        <translation>Report file could not be written</translation>
    </message>
    <message>
        <source>A file name takes at most %1 characters and none of \ / : * ? " &lt; &gt; |</source>
        <translation>A file name takes at most %1 characters and none of \ / : * ? " &lt; &gt; |</translation>
    </message>
    <message>
        <source>%1 takes at most %2 characters</source>
        <translation>%1 takes at most %2 characters</translation>
    </message>
    <message>
        <source>This field takes at most %1 characters</source>
        <translation>This field takes at most %1 characters</translation>
    </message>
    <message>
        <source>The report folder could not be stored in Config.ini. %1 The next report starts in %2 again.</source>
        <translation>The report folder could not be stored in Config.ini. %1 The next report starts in %2 again.</translation>
    </message>
    <message>
        <source>The report's folder %1 cannot be written.</source>
        <translation>The report's folder %1 cannot be written.</translation>
    </message>
    <message>
        <source>The report's picture could not be saved in %1.</source>
        <translation>The report's picture could not be saved in %1.</translation>
    </message>
    <message>
        <source>The report could not be written to %1.</source>
        <translation>The report could not be written to %1.</translation>
    </message>
    <message>
        <source>The earlier report %1 is kept as it was.</source>
        <translation>The earlier report %1 is kept as it was.</translation>
    </message>
</context>
<context>
    <name>QReportExport</name>
    <message>
        <source>ReportTime</source>
        <translation>Report Time</translation>
    </message>
    <message>
        <source>TestReport</source>
        <translation>Test Report</translation>
    </message>
    <message>
        <source>TemperInfo</source>
        <translation>Temperature Information</translation>
    </message>
    <message>
        <source>TemperRule</source>
        <translation>Rule</translation>
    </message>
    <message>
        <source>Max Temp</source>
        <translation>Max Temp</translation>
    </message>
    <message>
        <source>AVG Temp</source>
        <translation>Avg Temp</translation>
    </message>
    <message>
        <source>Min Temp</source>
        <translation>Min Temp</translation>
    </message>
    <message>
        <source>Grid thermal info</source>
        <translation>Grid Temperature</translation>
    </message>
    <message>
        <source>X position</source>
        <translation>X Position</translation>
    </message>
    <message>
        <source>Y position</source>
        <translation>Y Position</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>Global Param</source>
        <translation>Global Parameters</translation>
    </message>
    <message>
        <source>Emissivity</source>
        <translation>Emissivity</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>Humidity</source>
        <translation>Humidity</translation>
    </message>
    <message>
        <source>EnvironmentTemper</source>
        <translation>Ambient Temperature</translation>
    </message>
    <message>
        <source>ReflexTemper</source>
        <translation>Reflected Temperature</translation>
    </message>
    <message>
        <source>Rule Param</source>
        <translation>Rule Parameters</translation>
    </message>
    <message>
        <source>Rule Enable</source>
        <translation>Rule Enabled</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Enabled</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Disabled</translation>
    </message>
    <message>
        <source>TextNote</source>
        <translation>Text Note</translation>
    </message>
</context>
<context>
    <name>QBasicSetting</name>
    <message>
        <source>Airspace Denoising</source>
        <translation>Spatial Noise Reduction</translation>
    </message>
    <message>
        <source>Amber</source>
        <translation>Amber</translation>
    </message>
    <message>
        <source>Aurora</source>
        <translation>Aurora</translation>
    </message>
    <message>
        <source>Autumn</source>
        <translation>Autumn</translation>
    </message>
    <message>
        <source>Black Hot</source>
        <translation>Black Hot</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>ContrastRatio</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>Detail Enhancement</source>
        <translation>Detail Enhancement</translation>
    </message>
    <message>
        <source>Emerald</source>
        <translation>Emerald</translation>
    </message>
    <message>
        <source>Error Code</source>
        <translation>Error code</translation>
    </message>
    <message>
        <source>Failed to get Isp Mode</source>
        <translation>Failed to read the image style</translation>
    </message>
    <message>
        <source>Failed to get LCE</source>
        <translation>Failed to read the detail enhancement</translation>
    </message>
    <message>
        <source>Failed to get Noise2D</source>
        <translation>Failed to read the spatial noise reduction</translation>
    </message>
    <message>
        <source>Failed to get Noise3D</source>
        <translation>Failed to read the temporal noise reduction</translation>
    </message>
    <message>
        <source>Failed to get brightness</source>
        <translation>Failed to read the brightness</translation>
    </message>
    <message>
        <source>Failed to get contrast</source>
        <translation>Failed to read the contrast</translation>
    </message>
    <message>
        <source>Failed to get sharpness</source>
        <translation>Failed to read the sharpness</translation>
    </message>
    <message>
        <source>Failed to set Isp Mode</source>
        <translation>Failed to set the image style</translation>
    </message>
    <message>
        <source>Fifth-day</source>
        <translation>Fifth-day</translation>
    </message>
    <message>
        <source>Fusion</source>
        <translation>Fusion</translation>
    </message>
    <message>
        <source>General Mode</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Golden-fall</source>
        <translation>Golden-fall</translation>
    </message>
    <message>
        <source>Graphic style</source>
        <translation>Image Style</translation>
    </message>
    <message>
        <source>Ice fire</source>
        <translation>Ice fire</translation>
    </message>
    <message>
        <source>Iron Red</source>
        <translation>Iron Red</translation>
    </message>
    <message>
        <source>Jade</source>
        <translation>Jade</translation>
    </message>
    <message>
        <source>Oil-Paint</source>
        <translation>Oil-Paint</translation>
    </message>
    <message>
        <source>Operate succeed</source>
        <translation>Operation succeeded</translation>
    </message>
    <message>
        <source>Original Mode</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Pomegranate</source>
        <translation>Pomegranate</translation>
    </message>
    <message>
        <source>PseudoColor</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>Rainbow</source>
        <translation>Rainbow</translation>
    </message>
    <message>
        <source>Sharpness</source>
        <translation>Sharpness</translation>
    </message>
    <message>
        <source>Spring</source>
        <translation>Spring</translation>
    </message>
    <message>
        <source>Summer</source>
        <translation>Summer</translation>
    </message>
    <message>
        <source>Sunset</source>
        <translation>Sunset</translation>
    </message>
    <message>
        <source>Thermal Detection</source>
        <translation>Thermal Detection</translation>
    </message>
    <message>
        <source>Time Domain Noise Reduction</source>
        <translation>Temporal Noise Reduction</translation>
    </message>
    <message>
        <source>White Hot</source>
        <translation>White Hot</translation>
    </message>
    <message>
        <source>Winter</source>
        <translation>Winter</translation>
    </message>
</context>
<context>
    <name>QFFCSetting</name>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Background Correction</source>
        <translation>Background Correction</translation>
    </message>
    <message>
        <source>Error Code</source>
        <translation>Error code</translation>
    </message>
    <message>
        <source>FFC SwitchPeriod</source>
        <translation>FFC Period</translation>
    </message>
    <message>
        <source>FFCModel</source>
        <translation>FFC Mode</translation>
    </message>
    <message>
        <source>Failed to Background FFC</source>
        <translation>Background correction failed</translation>
    </message>
    <message>
        <source>Failed to FFC</source>
        <translation>FFC failed</translation>
    </message>
    <message>
        <source>Failed to get FFC period</source>
        <translation>Failed to read the FFC period</translation>
    </message>
    <message>
        <source>Failed to get FFCModel</source>
        <translation>Failed to read the FFC mode</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>min</translation>
    </message>
    <message>
        <source>Operate succeed</source>
        <translation>Operation succeeded</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Shut</source>
        <translation>Shutter</translation>
    </message>
    <message>
        <source>Shutter Correction</source>
        <translation>Shutter Correction</translation>
    </message>
</context>
<context>
    <name>QGainSetting</name>
    <message>
        <source>Auto Gain</source>
        <translation>Auto Gain</translation>
    </message>
    <message>
        <source>Error Code</source>
        <translation>Error code</translation>
    </message>
    <message>
        <source>Failed to get autogain</source>
        <translation>Failed to read the auto gain</translation>
    </message>
    <message>
        <source>Failed to get gainmodel</source>
        <translation>Failed to read the gain mode</translation>
    </message>
    <message>
        <source>GainModel</source>
        <translation>Gain Mode</translation>
    </message>
    <message>
        <source>High Temper</source>
        <translation>High Temp</translation>
    </message>
    <message>
        <source>Low Temper</source>
        <translation>Low Temp</translation>
    </message>
</context>
<context>
    <name>QWideDynamicWidget</name>
    <message>
        <source>Close</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Error Code</source>
        <translation>Error code</translation>
    </message>
    <message>
        <source>Failed to get global contrast</source>
        <translation>Failed to read the global contrast</translation>
    </message>
    <message>
        <source>Failed to get local contrast</source>
        <translation>Failed to read the local contrast</translation>
    </message>
    <message>
        <source>Failed to get wide-dynamic</source>
        <translation>Failed to read the wide dynamic range</translation>
    </message>
    <message>
        <source>Global Contrast</source>
        <translation>Global Contrast</translation>
    </message>
    <message>
        <source>Local Contrast</source>
        <translation>Local Contrast</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Switch</source>
        <translation>Switch</translation>
    </message>
    <message>
        <source>Wide dynamic</source>
        <translation>Wide dynamic</translation>
    </message>
</context>
<context>
    <name>QImageModeWidget</name>
    <message>
        <source>Device is not connect.</source>
        <translation>The device is not connected.</translation>
    </message>
    <message>
        <source>Device is sleeping</source>
        <translation>The device is sleeping</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>Max limit</source>
        <translation>Max</translation>
    </message>
    <message>
        <source>Min limit</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>Operate failed</source>
        <translation>Operation failed</translation>
    </message>
    <message>
        <source>Operate succeed</source>
        <translation>Operation succeeded</translation>
    </message>
    <message>
        <source>Pseudo isotherm</source>
        <translation>Pseudo Isotherm</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>The upper limit should be greater than lower limit</source>
        <translation>The upper limit must be greater than the lower limit</translation>
    </message>
    <message>
        <source>Failed to set the pseudo isotherm</source>
        <translation>Failed to set the pseudo isotherm</translation>
    </message>
</context>
<context>
    <name>QImageInfo</name>
    <message>
        <source>BasicSetting</source>
        <translation>Basic Settings</translation>
    </message>
    <message>
        <source>Device is not connect.</source>
        <translation>The device is not connected.</translation>
    </message>
    <message>
        <source>Device is sleeping</source>
        <translation>The device is sleeping</translation>
    </message>
    <message>
        <source>FFC time should be greater than 10.</source>
        <translation>The FFC period should be at least 10.</translation>
    </message>
    <message>
        <source>FFC time should be greater than 10min.</source>
        <translation>The FFC period should be at least 10 min.</translation>
    </message>
    <message>
        <source>FFCSetting</source>
        <translation>FFC Settings</translation>
    </message>
    <message>
        <source>GainSetting</source>
        <translation>Gain Settings</translation>
    </message>
    <message>
        <source>Image mode</source>
        <translation>Image Mode</translation>
    </message>
    <message>
        <source>Operate failed</source>
        <translation>Operation failed</translation>
    </message>
    <message>
        <source>Operate succeed</source>
        <translation>Operation succeeded</translation>
    </message>
    <message>
        <source>QImageInfo</source>
        <translation>Image Parameters</translation>
    </message>
    <message>
        <source>RestoreDefault</source>
        <translation>Restore Default</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Save failed</source>
        <translation>Save failed</translation>
    </message>
    <message>
        <source>Save succeed</source>
        <translation>Saved</translation>
    </message>
    <message>
        <source>Save the config?</source>
        <translation>Save the configuration?</translation>
    </message>
    <message>
        <source>Wide dynamic</source>
        <translation>Wide Dynamic Range</translation>
    </message>
    <message>
        <source>Failed to set brightness</source>
        <translation>Failed to set the brightness</translation>
    </message>
    <message>
        <source>Failed to set contrast</source>
        <translation>Failed to set the contrast</translation>
    </message>
    <message>
        <source>Failed to set sharpness</source>
        <translation>Failed to set the sharpness</translation>
    </message>
    <message>
        <source>Failed to set LCE</source>
        <translation>Failed to set the LCE</translation>
    </message>
    <message>
        <source>Failed to set local contrast</source>
        <translation>Failed to set the local contrast</translation>
    </message>
    <message>
        <source>Failed to set global contrast</source>
        <translation>Failed to set the global contrast</translation>
    </message>
    <message>
        <source>Failed to set Noise2D</source>
        <translation>Failed to set the 2D noise reduction</translation>
    </message>
    <message>
        <source>Failed to set Noise3D</source>
        <translation>Failed to set the 3D noise reduction</translation>
    </message>
    <message>
        <source>Failed to set auto gain</source>
        <translation>Failed to set the auto gain</translation>
    </message>
    <message>
        <source>Failed to set gain mode</source>
        <translation>Failed to set the gain mode</translation>
    </message>
    <message>
        <source>Failed to set FFC mode</source>
        <translation>Failed to set the FFC mode</translation>
    </message>
    <message>
        <source>Failed to set FFC time</source>
        <translation>Failed to set the FFC period</translation>
    </message>
    <message>
        <source>Failed to set wide dynamic</source>
        <translation>Failed to set the wide dynamic range</translation>
    </message>
    <message>
        <source>Restore Default failed</source>
        <translation>Restoring the defaults failed</translation>
    </message>
    <message>
        <source>Failed to set the palette</source>
        <translation>Failed to set the palette</translation>
    </message>
    <message>
        <source>Restore Default took effect in part: the settings below were not restored, all others went back to their defaults</source>
        <translation>Restore Default took effect in part: the settings below were not restored, all others went back to their defaults</translation>
    </message>
</context>
<context>
    <name>QUpdate</name>
    <message>
        <source>MainProgramUpdate</source>
        <translation>Main program</translation>
    </message>
    <message>
        <source>USBUpdate</source>
        <translation>USB program</translation>
    </message>
    <message>
        <source>CombinedUpdate</source>
        <translation>Combined package</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>UpdateFile</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Please select a .bin file to upgrade.</source>
        <translation>Please select a .bin file to upgrade.</translation>
    </message>
    <message>
        <source>Please select a .img file to upgrade.</source>
        <translation>Please select a .img file to upgrade.</translation>
    </message>
    <message>
        <source>Bin File(*.bin)</source>
        <translation>Bin File (*.bin)</translation>
    </message>
    <message>
        <source>File(*.img *.bin)</source>
        <translation>Firmware File (*.img *.bin)</translation>
    </message>
    <message>
        <source>Device is not connect.</source>
        <translation>The device is not connected.</translation>
    </message>
    <message>
        <source>Upgrade success!</source>
        <translation>Update succeeded.</translation>
    </message>
    <message>
        <source>Upgrade Fail.</source>
        <translation>Update failed</translation>
    </message>
    <message>
        <source>File verification error.</source>
        <translation>file verification error.</translation>
    </message>
    <message>
        <source>The file is not a firmware package.</source>
        <translation>The file is not a firmware package.</translation>
    </message>
    <message>
        <source>The package is larger than the camera can take.</source>
        <translation>The package is larger than the camera can take.</translation>
    </message>
    <message>
        <source>The package has no Install file.</source>
        <translation>The package has no Install file.</translation>
    </message>
    <message>
        <source>The package's Install file is malformed: it must name two files to burn.</source>
        <translation>The package's Install file is malformed: it must name two files to burn.</translation>
    </message>
    <message>
        <source>A file that the Install file names to burn is missing from the package or is not the only one of its name.</source>
        <translation>A file that the Install file names to burn is missing from the package or is not the only one of its name.</translation>
    </message>
    <message>
        <source>The package could not be unpacked into a temporary folder.</source>
        <translation>The package could not be unpacked into a temporary folder.</translation>
    </message>
    <message>
        <source>The camera did not come back after the first burn: the camera is half updated, run the update again.</source>
        <translation>The camera did not come back after the first burn: the camera is only half updated. Run the update again.</translation>
    </message>
    <message>
        <source>The second burn failed: the camera is half updated, run the update again.</source>
        <translation>The second burn failed: the camera is only half updated. Run the update again.</translation>
    </message>
    <message>
        <source>More than one camera is plugged in and they cannot be told apart: unplug the other cameras, then run the update again.</source>
        <translation>More than one camera is plugged in and they cannot be told apart. Unplug the other cameras, then run the update again.</translation>
    </message>
    <message>
        <source>The camera's serial number could not be read, so it could not be found again after its restart.</source>
        <translation>The camera's serial number could not be read, so it could not be found again after its restart.</translation>
    </message>
    <message>
        <source>More than one camera is plugged in: connect the camera to update, or unplug the others.</source>
        <translation>More than one camera is plugged in. Connect the camera to update, or unplug the others.</translation>
    </message>
    <message>
        <source>A file that the Install file names to burn is empty: the camera would refuse it. Nothing was burnt.</source>
        <translation>A file that the Install file names to burn is empty: the camera would refuse it. Nothing was burnt.</translation>
    </message>
    <message>
        <source>The file cannot be read: choose another file.</source>
        <translation>The file cannot be read: choose another file.</translation>
    </message>
    <message>
        <source>The file is empty: the camera would refuse it. Choose another file.</source>
        <translation>The file is empty: the camera would refuse it. Choose another file.</translation>
    </message>
    <message>
        <source>The file is larger than the camera can take (64 MiB): choose another file.</source>
        <translation>The file is larger than the camera can take (64 MiB): choose another file.</translation>
    </message>
    <message>
        <source>The camera was unplugged during the burn: its firmware may be only partly written. Plug it in again, connect it and run the update again.</source>
        <translation>The camera was unplugged during the burn: its firmware may be only partly written. Plug it in again, connect it and run the update again.</translation>
    </message>
    <message>
        <source>The camera broke off the burn (Error Code:%1): its firmware may be only partly written. Keep it plugged in, connect it again and run the update again.</source>
        <translation>The camera broke off the burn (Error Code:%1): its firmware may be only partly written. Keep it plugged in, connect it again and run the update again.</translation>
    </message>
    <message>
        <source>The burn failed: the camera's firmware may be only partly written. Keep it plugged in, connect it again and run the update again.</source>
        <translation>The burn failed: the camera's firmware may be only partly written. Keep it plugged in, connect it again and run the update again.</translation>
    </message>
    <message>
        <source>A firmware update is running. Close the program when it has finished: stopping it now could leave the camera unusable.</source>
        <translation>A firmware update is running. Close the program when it has finished: stopping it now could leave the camera unusable.</translation>
    </message>
    <message>
        <source>The package could not be unpacked into the temporary folder %1: its disk may be full or refuse writing. Nothing was burnt: free some space there and run the update again.</source>
        <translation>The package could not be unpacked into the temporary folder %1: its disk may be full or refuse writing. Nothing was burnt: free some space there and run the update again.</translation>
    </message>
    <message>
        <source>The camera could not read the file: nothing was burnt, the camera is as it was. Check the file and run the update again.</source>
        <translation>The camera could not read the file: nothing was burnt, the camera is as it was. Check the file and run the update again.</translation>
    </message>
    <message>
        <source>The camera refused the burn</source>
        <translation>The camera refused the burn</translation>
    </message>
    <message>
        <source>Nothing was burnt: the camera's firmware is as it was.</source>
        <translation>Nothing was burnt: the camera's firmware is as it was.</translation>
    </message>
    <message>
        <source>The camera broke off the burn</source>
        <translation>The camera broke off the burn</translation>
    </message>
    <message>
        <source>Its firmware may be only partly written. Keep it plugged in, connect it again and run the update again.</source>
        <translation>Its firmware may be only partly written. Keep it plugged in, connect it again and run the update again.</translation>
    </message>
    <message>
        <source>The camera could not be connected again after its restart</source>
        <translation>The camera could not be connected again after its restart</translation>
    </message>
    <message>
        <source>The package could not be unpacked into the temporary folder %1. %2 Nothing was burnt: run the update again once that folder can be written.</source>
        <translation>The package could not be unpacked into the temporary folder %1. %2 Nothing was burnt: run the update again once that folder can be written.</translation>
    </message>
</context>
<context>
    <name>QSettingsDlg</name>
    <message>
        <source>Save Path</source>
        <translation>Save path</translation>
    </message>
    <message>
        <source>CrossCursor</source>
        <translation>Cross cursor</translation>
    </message>
    <message>
        <source>ImageFlip</source>
        <translation>Image flip</translation>
    </message>
    <message>
        <source>Super Resolution</source>
        <translation>Super resolution</translation>
    </message>
    <message>
        <source>Restart Device</source>
        <translation>Restart device</translation>
    </message>
    <message>
        <source>Restore Factory Set</source>
        <translation>Factory reset</translation>
    </message>
    <message>
        <source>Temperature Matrix</source>
        <translation>Temperature matrix</translation>
    </message>
    <message>
        <source>Output mode switch</source>
        <translation>Output mode</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>AllFlip</source>
        <translation>Both</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Restart</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Gray Scale</source>
        <translation>Grey</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>Snapshot Path Too Long</source>
        <translation>The snapshot path is too long</translation>
    </message>
    <message>
        <source>Save succeed</source>
        <translation>Saved successfully</translation>
    </message>
    <message>
        <source>Save failed</source>
        <translation>Save failed</translation>
    </message>
    <message>
        <source>Path open failed</source>
        <translation>The folder could not be opened</translation>
    </message>
    <message>
        <source>Device is sleeping</source>
        <translation>The device is sleeping</translation>
    </message>
    <message>
        <source>Video is freezing.</source>
        <translation>The video is frozen.</translation>
    </message>
    <message>
        <source>Failed to set image flip</source>
        <translation>The image flip could not be set</translation>
    </message>
    <message>
        <source>Device is not connect.</source>
        <translation>The device is not connected.</translation>
    </message>
    <message>
        <source>Repower the device?</source>
        <translation>Restart the device?</translation>
    </message>
    <message>
        <source>Failed to reboot device</source>
        <translation>The device could not be restarted</translation>
    </message>
    <message>
        <source>Restore factory set?</source>
        <translation>Reset the device to its factory settings?</translation>
    </message>
    <message>
        <source>Failed to restore device</source>
        <translation>The factory reset failed</translation>
    </message>
    <message>
        <source>Factory settings restored, please connect the device again</source>
        <translation>Factory settings restored. Please connect the device again.</translation>
    </message>
    <message>
        <source>Output Mode Switch Failed</source>
        <translation>The output mode could not be switched</translation>
    </message>
    <message>
        <source>Switching successful, device will automatically reboot soon</source>
        <translation>Switched; the device will restart shortly</translation>
    </message>
    <message>
        <source>Failed to get Output Mode</source>
        <translation>The output mode could not be read</translation>
    </message>
    <message>
        <source>Please confirm whether to switch the output mode</source>
        <translation>Switch the output mode?</translation>
    </message>
    <message>
        <source>Switch super resolution mode?</source>
        <translation>Switch the super resolution mode?</translation>
    </message>
    <message>
        <source>Device will automatically reboot</source>
        <translation>The device will restart by itself</translation>
    </message>
    <message>
        <source>Failed to switch super resolution mode.</source>
        <translation>The super resolution mode could not be switched.</translation>
    </message>
    <message>
        <source>Failed to get Super Resolution Mode</source>
        <translation>The super resolution mode could not be read</translation>
    </message>
    <message>
        <source>Operate failed</source>
        <translation>Operation failed</translation>
    </message>
    <message>
        <source>Failed to get Thermal Raw Type</source>
        <translation>The raw data type could not be read</translation>
    </message>
    <message>
        <source>The camera went back to its factory settings, but could not save them</source>
        <translation>The camera went back to its factory settings, but could not save them</translation>
    </message>
    <message>
        <source>They last only until the camera restarts.</source>
        <translation>They last only until the camera restarts.</translation>
    </message>
    <message>
        <source>Snapshots still go to %1</source>
        <translation>Snapshots still go to %1</translation>
    </message>
    <message>
        <source>Failed to set the cross cursor</source>
        <translation>Failed to set the cross cursor</translation>
    </message>
    <message>
        <source>Failed to switch the temperature matrix type</source>
        <translation>Failed to switch the temperature matrix type</translation>
    </message>
    <message>
        <source>The output mode</source>
        <translation>The output mode</translation>
    </message>
    <message>
        <source>The super resolution mode</source>
        <translation>The super resolution mode</translation>
    </message>
    <message>
        <source>The temperature matrix type</source>
        <translation>The temperature matrix type</translation>
    </message>
    <message>
        <source>The snapshot folder is stored.</source>
        <translation>The snapshot folder is stored.</translation>
    </message>
    <message>
        <source>The snapshot folder could not be stored in Config.ini. %1 Snapshots still go to %2.</source>
        <translation>The snapshot folder could not be stored in Config.ini. %1 Snapshots still go to %2.</translation>
    </message>
    <message>
        <source>The record folder could not be stored in Config.ini. %1 Recordings still go to %2.</source>
        <translation>The record folder could not be stored in Config.ini. %1 Recordings still go to %2.</translation>
    </message>
    <message>
        <source>Snapshots cannot be saved in %1. %2 Snapshots still go to %3.</source>
        <translation>Snapshots cannot be saved in %1. %2 Snapshots still go to %3.</translation>
    </message>
    <message>
        <source>The image flip</source>
        <translation>The image flip</translation>
    </message>
    <message>
        <source>The cross cursor</source>
        <translation>The cross cursor</translation>
    </message>
</context>
<context>
    <name>QFocusWidget</name>
    <message>
        <source>Focus Mode</source>
        <translation>Focus Mode</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Auto Focus</source>
        <translation>Auto Focus</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>Focus</translation>
    </message>
    <message>
        <source>Device is not connect.</source>
        <translation>Device is not connect.</translation>
    </message>
    <message>
        <source>Failed to get focus mode.</source>
        <translation>Failed to get focus mode.</translation>
    </message>
    <message>
        <source>Operate failed</source>
        <translation>Operate failed</translation>
    </message>
    <message>
        <source>Failed to set focus mode</source>
        <translation>Failed to set focus mode</translation>
    </message>
    <message>
        <source>Failed to move the focus</source>
        <translation>Failed to move the focus</translation>
    </message>
    <message>
        <source>Failed to zoom</source>
        <translation>Failed to zoom</translation>
    </message>
    <message>
        <source>Auto focus failed</source>
        <translation>Auto focus failed</translation>
    </message>
    <message>
        <source>The focus mode</source>
        <translation>The focus mode</translation>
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
        <translation>Settings</translation>
    </message>
    <message>
        <source>VersionUpdate</source>
        <translation>Firmware update</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>Focus</translation>
    </message>
</context>
<context>
    <name>QNUCWidget</name>
    <message>
        <source>Low Temper</source>
        <translation>Low Temp</translation>
    </message>
    <message>
        <source>First</source>
        <translation> First Gear</translation>
    </message>
    <message>
        <source>Low Temper Second</source>
        <translation>Low Temp Second Gear</translation>
    </message>
    <message>
        <source>High Temper</source>
        <translation>High Temp</translation>
    </message>
    <message>
        <source>Ultimate</source>
        <translation>Ultimate</translation>
    </message>
    <message>
        <source>Switch Gear</source>
        <translation>Switch Gear</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Save Time</source>
        <translation>Save Time:</translation>
    </message>
    <message>
        <source>Save Count</source>
        <translation>Times of Saving:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Error Code</source>
        <translation>Error Code</translation>
    </message>
    <message>
        <source>Device is not connect.</source>
        <translation>The device is not connected</translation>
    </message>
    <message>
        <source>Operate succeed</source>
        <translation>Operation successful</translation>
    </message>
    <message>
        <source>Hot Balance</source>
        <translation>Thermal Equilibrium</translation>
    </message>
    <message>
        <source>Test result</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Detection</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>NUC Correct</source>
        <translation>NUC</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Black1</source>
        <translation>Blackbody1</translation>
    </message>
    <message>
        <source>Black2</source>
        <translation>Blackbody2</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Response Rate</source>
        <translation>Response Rate</translation>
    </message>
    <message>
        <source>Data Record</source>
        <translation>Data Record</translation>
    </message>
    <message>
        <source>NUC_BLACK1 failed</source>
        <translation>Failed to collect the data of blackbody 1</translation>
    </message>
    <message>
        <source>NUC_BLACK2 failed</source>
        <translation>Failed to collect the data of blackbody 2</translation>
    </message>
    <message>
        <source>NUC Save failed</source>
        <translation>Failed to save the NUC correction time and the number of times</translation>
    </message>
    <message>
        <source>Get NUC Output failed</source>
        <translation>Failed to get NUC save time and the number of times</translation>
    </message>
    <message>
        <source>Failed to get thermal equilibrium</source>
        <translation>Failed to get thermal equilibrium</translation>
    </message>
    <message>
        <source>Equilibrium</source>
        <translation>Equilibrium</translation>
    </message>
    <message>
        <source>Disequilibrium</source>
        <translation>Disequilibrium</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>The thermal equilibrium</source>
        <translation>The thermal equilibrium</translation>
    </message>
    <message>
        <source>The NUC save record</source>
        <translation>The NUC save record</translation>
    </message>
    <message>
        <source>the NUC collection</source>
        <translation>the NUC collection</translation>
    </message>
</context>
<context>
    <name>QSFFCWidget</name>
    <message>
        <source>Low Temper</source>
        <translation>Low Temp</translation>
    </message>
    <message>
        <source>First</source>
        <translation> First Gear</translation>
    </message>
    <message>
        <source>Low Temper Second</source>
        <translation>Low Temp Second Gear</translation>
    </message>
    <message>
        <source>High Temper</source>
        <translation>High Temp</translation>
    </message>
    <message>
        <source>Ultimate</source>
        <translation>Ultimate</translation>
    </message>
    <message>
        <source>Switch Gear</source>
        <translation>Switch Gear</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Save Time</source>
        <translation>Save Time:</translation>
    </message>
    <message>
        <source>Save Count</source>
        <translation>Times of Saving:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Error Code</source>
        <translation>Error Code</translation>
    </message>
    <message>
        <source>Device is not connect.</source>
        <translation>The device is not connected</translation>
    </message>
    <message>
        <source>Operate succeed</source>
        <translation>Operation successful</translation>
    </message>
    <message>
        <source>SFFC</source>
        <translation>SFFC</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Data Record</source>
        <translation>Data Record</translation>
    </message>
    <message>
        <source>Normal Temp Env</source>
        <translation>Normal Temp Env</translation>
    </message>
    <message>
        <source>High Temp Env</source>
        <translation>High Temp Env</translation>
    </message>
    <message>
        <source>Collect</source>
        <translation>Collect</translation>
    </message>
    <message>
        <source>Auto Remove Bad Pixels</source>
        <translation>Auto Remove Bad Pixels</translation>
    </message>
    <message>
        <source>Lens needs to face a uniform constant-temperature surface.Heat sources in the image may cause pixel misjudgment.It is recommended to perform bad pixel auto-detection before each SFFC correction.</source>
        <translation>Lens needs to face a uniform constant-temperature surface.Heat sources in the image may cause pixel misjudgment.It is recommended to perform bad pixel auto-detection before each SFFC correction.</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Restore Default</source>
        <translation>Restore Default</translation>
    </message>
    <message>
        <source>Current Environment</source>
        <translation>Current Environment</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Normal Temper</source>
        <translation>Normal Temper</translation>
    </message>
    <message>
        <source>Get SFFC Enable failed</source>
        <translation>Get SFFC Enable failed</translation>
    </message>
    <message>
        <source>Get SFFC failed</source>
        <translation>Get SFFC failed</translation>
    </message>
    <message>
        <source>Failed to get SFFC environment</source>
        <translation>Failed to get SFFC environment</translation>
    </message>
    <message>
        <source>Set SFFC Enable failed</source>
        <translation>Set SFFC Enable failed</translation>
    </message>
    <message>
        <source>SFFC Collect failed</source>
        <translation>SFFC Collect failed</translation>
    </message>
    <message>
        <source>SFFC Save failed</source>
        <translation>SFFC Save failed</translation>
    </message>
    <message>
        <source>Get Gain Model failed</source>
        <translation>Get Gain Model failed</translation>
    </message>
    <message>
        <source>Operate failed</source>
        <translation>Operate failed</translation>
    </message>
    <message>
        <source>The current environment is unknown, please refresh it before saving</source>
        <translation>The current environment is unknown, please refresh it before saving</translation>
    </message>
    <message>
        <source>Failed to check bad pixels</source>
        <translation>Failed to check the defective pixels</translation>
    </message>
    <message>
        <source>Failed to restore bad pixels</source>
        <translation>Failed to restore the defective pixels</translation>
    </message>
    <message>
        <source>The SFFC switch</source>
        <translation>The SFFC switch</translation>
    </message>
    <message>
        <source>The SFFC save record</source>
        <translation>The SFFC save record</translation>
    </message>
    <message>
        <source>The current environment</source>
        <translation>The current environment</translation>
    </message>
    <message>
        <source>The gain mode</source>
        <translation>The gain mode</translation>
    </message>
</context>
<context>
    <name>QDeltaBWidget</name>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Collect</source>
        <translation>Collect</translation>
    </message>
    <message>
        <source>Detection</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Data Record</source>
        <translation>Data Record</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>TemperDrift</source>
        <translation>DFC</translation>
    </message>
    <message>
        <source>Gate Threshold</source>
        <translation>Threshold</translation>
    </message>
    <message>
        <source>[1-10] please sure cold device before correct</source>
        <translation>[1-10] Please make sure the device is cold before correcting</translation>
    </message>
    <message>
        <source>TempRise:</source>
        <translation>Temp Rise:</translation>
    </message>
    <message>
        <source>Cur State:</source>
        <translation>Current State:</translation>
    </message>
    <message>
        <source>Save Count:</source>
        <translation>Times of Saving:</translation>
    </message>
    <message>
        <source>Save Time:</source>
        <translation>Save Time:</translation>
    </message>
    <message>
        <source>Failed to obtain temperature drift compensation results</source>
        <translation>Failed to obtain temperature drift compensation results</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>Not collected</source>
        <translation>Not collected</translation>
    </message>
    <message>
        <source>Collecting</source>
        <translation>Collecting</translation>
    </message>
    <message>
        <source>Collect failed</source>
        <translation>Collect failed</translation>
    </message>
    <message>
        <source>Collect success: Unknown</source>
        <translation>Collect success: Unknown</translation>
    </message>
    <message>
        <source>Not checked</source>
        <translation>Not checked</translation>
    </message>
    <message>
        <source>Collect success: Checking</source>
        <translation>Collect success: Checking</translation>
    </message>
    <message>
        <source>Check success: Qualified</source>
        <translation>Check success: Qualified</translation>
    </message>
    <message>
        <source>Check success: Data abnormality, please collect again after the device cools down</source>
        <translation>Check success: Data abnormality, please collect again after the device cools down</translation>
    </message>
    <message>
        <source>Device is not connect.</source>
        <translation>The device is not connected</translation>
    </message>
    <message>
        <source>Operate succeed</source>
        <translation>Operation successful</translation>
    </message>
    <message>
        <source>Get temper drift switch failed.</source>
        <translation>Failed to get the temperature drift switch.</translation>
    </message>
    <message>
        <source>DeltaB Threshold Get failed.</source>
        <translation>Failed to get the threshold.</translation>
    </message>
    <message>
        <source>Get Temper Drift data and count failed.</source>
        <translation>Failed to get the temperature drift save time and count.</translation>
    </message>
    <message>
        <source>Set TemperDrift Switch failed.</source>
        <translation>Failed to set the temperature drift switch.</translation>
    </message>
    <message>
        <source>DeltaB threshold is between [1, 10]</source>
        <translation>The threshold is between [1, 10]</translation>
    </message>
    <message>
        <source>Collect Failed</source>
        <translation>Collect failed</translation>
    </message>
    <message>
        <source>Check temperDrift failed.</source>
        <translation>Failed to check the temperature drift data.</translation>
    </message>
    <message>
        <source>Save temperDrift count and time failed.</source>
        <translation>Failed to save the temperature drift count and time.</translation>
    </message>
    <message>
        <source>The temperature drift switch</source>
        <translation>The temperature drift switch</translation>
    </message>
    <message>
        <source>The DeltaB threshold</source>
        <translation>The DeltaB threshold</translation>
    </message>
    <message>
        <source>The temperature drift save record</source>
        <translation>The temperature drift save record</translation>
    </message>
    <message>
        <source>The temperature drift state</source>
        <translation>The temperature drift state</translation>
    </message>
</context>
<context>
    <name>QTempCaliModule</name>
    <message>
        <source>Second Calibration</source>
        <translation>Secondary Calibration</translation>
    </message>
    <message>
        <source>Full Calibration</source>
        <translation>Full Calibration</translation>
    </message>
</context>
<context>
    <name>QFullCalibration</name>
    <message>
        <source>Choose Folder</source>
        <translation>Choose Folder</translation>
    </message>
    <message>
        <source>Choose File</source>
        <translation>Choose File</translation>
    </message>
    <message>
        <source>Data file (*.data)</source>
        <translation>Data file (*.data)</translation>
    </message>
    <message>
        <source>Collect Config</source>
        <translation>Collect Config</translation>
    </message>
    <message>
        <source>Pod Enable</source>
        <translation>Pod Enable</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>Collect Mode</source>
        <translation>Collect Mode</translation>
    </message>
    <message>
        <source>Collect Only</source>
        <translation>Collect Only</translation>
    </message>
    <message>
        <source>Collect + Adjust</source>
        <translation>Calibrate</translation>
    </message>
    <message>
        <source>Calibration Operation</source>
        <translation>Calibration Operation</translation>
    </message>
    <message>
        <source>Calibration Time</source>
        <translation>Calibration Time</translation>
    </message>
    <message>
        <source>min</source>
        <translation>min</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>Blackbody Temp</source>
        <translation>Blackbody Temp</translation>
    </message>
    <message>
        <source>High Temper</source>
        <translation>High Temp</translation>
    </message>
    <message>
        <source>Low Temper</source>
        <translation>Low Temp</translation>
    </message>
    <message>
        <source>Set calibration RECT</source>
        <translation>Set Calibration Box</translation>
    </message>
    <message>
        <source>Save calibration RECT</source>
        <translation>Save Calibration Box</translation>
    </message>
    <message>
        <source>Collect</source>
        <translation>Collect</translation>
    </message>
    <message>
        <source>Calibrate</source>
        <translation>Calibrate</translation>
    </message>
    <message>
        <source>Single Gear Verify</source>
        <translation>Single Gear Verify</translation>
    </message>
    <message>
        <source>Comprehensive Verify</source>
        <translation>Comprehensive Verify</translation>
    </message>
    <message>
        <source>Restore Default</source>
        <translation>Restore Default</translation>
    </message>
    <message>
        <source>Temp Params</source>
        <translation>Temp Params</translation>
    </message>
    <message>
        <source>Save Config</source>
        <translation>Save Config</translation>
    </message>
    <message>
        <source>Calibration Config</source>
        <translation>Calibration Config</translation>
    </message>
    <message>
        <source>import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Set RECT will clear all rules, please confirm</source>
        <translation>After setting the calibration box, all rules will be cleared and the distance on the rule property page will be set to 0 meters. Continue?</translation>
    </message>
    <message>
        <source>The number of rule types is incorrect, there can only be 2</source>
        <translation>Please generate calibration box first</translation>
    </message>
    <message>
        <source>Wrong rule type, should be a rectangle</source>
        <translation>Rule type error, please set calibration box first.</translation>
    </message>
    <message>
        <source>The calibration time must be 15 to 60 minutes</source>
        <translation>The calibration time must be 15 to 60 minutes</translation>
    </message>
    <message>
        <source>Operate succeed</source>
        <translation>Operation successful</translation>
    </message>
    <message>
        <source>Operate failed</source>
        <translation>Operation failed</translation>
    </message>
    <message>
        <source>Export succeed</source>
        <translation>Succeed to export.</translation>
    </message>
    <message>
        <source>Export failed</source>
        <translation>Failed to export.</translation>
    </message>
    <message>
        <source>Import succeed</source>
        <translation>Import succeed</translation>
    </message>
    <message>
        <source>Import failed</source>
        <translation>Import failed</translation>
    </message>
    <message>
        <source>Save the calibration boxes first</source>
        <translation>Save the calibration box first</translation>
    </message>
    <message>
        <source>The camera holds no calibration boxes (it was restarted or reconnected since they were saved): save the calibration boxes again, then collect.</source>
        <translation>The camera holds no calibration box (it was restarted or reconnected since the box was saved): save the calibration box again, then collect.</translation>
    </message>
    <message>
        <source>The camera has no finished collection to calibrate from: collect first and wait until the collection is done.</source>
        <translation>The camera has no finished collection to calibrate from: collect first and wait until the collection is done.</translation>
    </message>
    <message>
        <source>The camera has no finished calibration to verify: calibrate first and wait until the calibration is done.</source>
        <translation>The camera has no finished calibration to verify: calibrate first and wait until the calibration is done.</translation>
    </message>
    <message>
        <source>Failed to set the blackbody temperatures</source>
        <translation>Failed to set the blackbody temperatures</translation>
    </message>
    <message>
        <source>Failed to set the calibration time</source>
        <translation>Failed to set the calibration time</translation>
    </message>
    <message>
        <source>Failed to save the calibration configuration</source>
        <translation>Failed to save the calibration configuration</translation>
    </message>
    <message>
        <source>Failed to restore the calibration defaults</source>
        <translation>Failed to restore the calibration defaults</translation>
    </message>
    <message>
        <source>Failed to set the pod mode</source>
        <translation>Failed to set the pod mode</translation>
    </message>
    <message>
        <source>Failed to set the pod mode and the collect mode</source>
        <translation>Failed to set the pod mode and the collect mode</translation>
    </message>
    <message>
        <source>Failed to save the calibration boxes</source>
        <translation>Failed to save the calibration boxes</translation>
    </message>
    <message>
        <source>Failed to start the collection</source>
        <translation>Failed to start the collection</translation>
    </message>
    <message>
        <source>Failed to start the calibration</source>
        <translation>Failed to start the calibration</translation>
    </message>
    <message>
        <source>Failed to start the single gear verification</source>
        <translation>Failed to start the single gear verification</translation>
    </message>
    <message>
        <source>Failed to start the comprehensive verification</source>
        <translation>Failed to start the comprehensive verification</translation>
    </message>
    <message>
        <source>Failed to export the calibration configuration to %1</source>
        <translation>Failed to export the calibration configuration to %1</translation>
    </message>
    <message>
        <source>Failed to import the calibration configuration from %1</source>
        <translation>Failed to import the calibration configuration from %1</translation>
    </message>
    <message>
        <source>The calibration configuration could not be exported to %1: %2 Nothing was saved.</source>
        <translation>The calibration configuration could not be exported to %1: %2 Nothing was saved.</translation>
    </message>
    <message>
        <source>Exported to %1</source>
        <translation>Exported to %1</translation>
    </message>
    <message>
        <source>The pod mode</source>
        <translation>The pod mode</translation>
    </message>
</context>
<context>
    <name>QFullCalibrationCollectTableDlg</name>
    <message>
        <source>Temp Params</source>
        <translation>Temp Params</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Loading...</translation>
    </message>
    <message>
        <source>Failed to read the collect configuration</source>
        <translation>Failed to read the collect configuration</translation>
    </message>
    <message>
        <source>Failed to read the collect table</source>
        <translation>Failed to read the collect table</translation>
    </message>
    <message>
        <source>Collect Config</source>
        <translation>Collect Config</translation>
    </message>
    <message>
        <source>Cavity Temp Info</source>
        <translation>Cavity Temp</translation>
    </message>
    <message>
        <source>Temp Histogram Cfg</source>
        <translation>Smoothing Factor</translation>
    </message>
    <message>
        <source>Collect Coefficient</source>
        <translation>Collect Coefficient</translation>
    </message>
    <message>
        <source>GearLow1</source>
        <translation>Low Temp First Gear</translation>
    </message>
    <message>
        <source>GearLow2</source>
        <translation>Low Temp Second Gear</translation>
    </message>
    <message>
        <source>GearHigh</source>
        <translation>High Temp</translation>
    </message>
    <message>
        <source>GearLow1/High</source>
        <translation>Low Temp First Gear/High Temp</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Collect State</source>
        <translation>Collect State</translation>
    </message>
    <message>
        <source>Calibrate State</source>
        <translation>Calibrate State</translation>
    </message>
    <message>
        <source>Verify State Low</source>
        <translation>Verify State Low</translation>
    </message>
    <message>
        <source>Verify State High</source>
        <translation>Verify State High</translation>
    </message>
    <message>
        <source>Verify State Comprehensive</source>
        <translation>Verify State Comprehensive</translation>
    </message>
    <message>
        <source>Uncollected</source>
        <translation>Uncollected</translation>
    </message>
    <message>
        <source>Collecting</source>
        <translation>Collecting</translation>
    </message>
    <message>
        <source>Collected</source>
        <translation>Collected</translation>
    </message>
    <message>
        <source>Collect Failed</source>
        <translation>Failed to collect</translation>
    </message>
    <message>
        <source>Uncalibrated</source>
        <translation>Uncalibrated</translation>
    </message>
    <message>
        <source>Calibrating</source>
        <translation>Calibrating</translation>
    </message>
    <message>
        <source>Calibrated</source>
        <translation>Calibrated</translation>
    </message>
    <message>
        <source>Calibrate Failed</source>
        <translation>Failed to calibrate</translation>
    </message>
    <message>
        <source>Unverified</source>
        <translation>Unverified</translation>
    </message>
    <message>
        <source>Verifying</source>
        <translation>Verifying</translation>
    </message>
    <message>
        <source>Verified</source>
        <translation>Verified</translation>
    </message>
    <message>
        <source>Verify Failed</source>
        <translation>Failed to verify</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>Temp Value</source>
        <translation>Cavity Temp</translation>
    </message>
    <message>
        <source>Compensate Coef</source>
        <translation>Compensate Coef</translation>
    </message>
    <message>
        <source>[%1] %2</source>
        <translation>[%1] %2</translation>
    </message>
    <message>
        <source>Normal Temp</source>
        <translation>Normal Temp</translation>
    </message>
    <message>
        <source>Low Temp</source>
        <translation>Low Temp</translation>
    </message>
    <message>
        <source>High Temp</source>
        <translation>High Temp</translation>
    </message>
    <message>
        <source>Extra</source>
        <translation>Extra</translation>
    </message>
    <message>
        <source>[%1] Change Status</source>
        <translation>[%1] Change Status</translation>
    </message>
    <message>
        <source>Gear</source>
        <translation>Gear</translation>
    </message>
    <message>
        <source>Low Smoothing Coef</source>
        <translation>Low Smoothing Coef</translation>
    </message>
    <message>
        <source>High Smoothing Coef</source>
        <translation>High Smoothing Coef</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>Cold Machine</source>
        <translation>Cold Machine</translation>
    </message>
    <message>
        <source>Hot Machine</source>
        <translation>Hot Machine</translation>
    </message>
    <message>
        <source>[%1] Device Temp</source>
        <translation>[%1] Device Temp</translation>
    </message>
    <message>
        <source>[%1] Gray Scale Factor</source>
        <translation>[%1] Gray Scale Factor</translation>
    </message>
    <message>
        <source>[%1] Base Temper Compen</source>
        <translation>[%1] Base Temper Compen</translation>
    </message>
    <message>
        <source>[%1] Gray Scale Factor B</source>
        <translation>[%1] Gray Scale Factor B</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Num</translation>
    </message>
    <message>
        <source>Max(%1)</source>
        <translation>Max(%1)</translation>
    </message>
    <message>
        <source>Min(%1)</source>
        <translation>Min(%1)</translation>
    </message>
    <message>
        <source>MaxDiff(%1)</source>
        <translation>Max Diff(%1)</translation>
    </message>
    <message>
        <source>MinDiff(%1)</source>
        <translation>Min Diff(%1)</translation>
    </message>
    <message>
        <source>State(%1)</source>
        <translation>State(%1)</translation>
    </message>
    <message>
        <source>Base Temper Factor</source>
        <translation>Base Temp Factor</translation>
    </message>
    <message>
        <source>Target Temp</source>
        <translation>Target Temp</translation>
    </message>
    <message>
        <source>Max Diff</source>
        <translation>Max Diff</translation>
    </message>
    <message>
        <source>Max Fluctuat</source>
        <translation>Max Fluctuat</translation>
    </message>
    <message>
        <source>The collect configuration</source>
        <translation>The collect configuration</translation>
    </message>
    <message>
        <source>The collect table</source>
        <translation>The collect table</translation>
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
        <translation>No.</translation>
    </message>
    <message>
        <source>BadPixelCoordinate</source>
        <translation>Coordinate</translation>
    </message>
    <message>
        <source>BadPixelColCoordinate</source>
        <translation>Colunm</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>QDataCollectWidget</name>
    <message>
        <source>Enter the interval in whole seconds, from %1 to %2.</source>
        <translation>Enter the interval in whole seconds, from %1 to %2.</translation>
    </message>
    <message>
        <source>Enter a page number from 1 to %1.</source>
        <translation>Enter a page number from 1 to %1.</translation>
    </message>
    <message>
        <source>Data Collect</source>
        <translation>Data Collect</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Get</source>
        <translation>Get</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>First</source>
        <translation>First</translation>
    </message>
    <message>
        <source>Prev</source>
        <translation>Prev</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Last</translation>
    </message>
    <message>
        <source>Jump</source>
        <translation>Jump</translation>
    </message>
    <message>
        <source>Export Data</source>
        <translation>Export Data</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Num</translation>
    </message>
    <message>
        <source>TEC Temp</source>
        <translation>TEC Temp</translation>
    </message>
    <message>
        <source>Pre-House Temp</source>
        <translation>Pre-House Temp</translation>
    </message>
    <message>
        <source>House Temp</source>
        <translation>House Temp</translation>
    </message>
    <message>
        <source>Board Temp</source>
        <translation>Board Temp</translation>
    </message>
    <message>
        <source>Back Temp</source>
        <translation>Back Temp</translation>
    </message>
    <message>
        <source>Drift Temp</source>
        <translation>Drift Temp</translation>
    </message>
    <message>
        <source>Spot Temp</source>
        <translation>Spot Temp</translation>
    </message>
    <message>
        <source>Spot Grey</source>
        <translation>Spot Grey</translation>
    </message>
    <message>
        <source>Coordinate</source>
        <translation>Coordinate</translation>
    </message>
    <message>
        <source>Before Avg</source>
        <translation>Before Avg</translation>
    </message>
    <message>
        <source>After Avg</source>
        <translation>After Avg</translation>
    </message>
    <message>
        <source>Avg Diff</source>
        <translation>Avg Diff</translation>
    </message>
    <message>
        <source>Start collect succeed</source>
        <translation>Succeed to start collect</translation>
    </message>
    <message>
        <source>Start collect failed</source>
        <translation>Failed to start collect</translation>
    </message>
    <message>
        <source>Stop collect succeed</source>
        <translation>Succeed to stop collect</translation>
    </message>
    <message>
        <source>Stop collect failed</source>
        <translation>Failed to stop collect</translation>
    </message>
    <message>
        <source>Clear collect succeed</source>
        <translation>Succeed to clear collect</translation>
    </message>
    <message>
        <source>Clear collect failed</source>
        <translation>Failed to clear collect</translation>
    </message>
    <message>
        <source>Clear all the data collected in the camera?</source>
        <translation>Erase all the data collected in the camera?</translation>
    </message>
    <message>
        <source>Get data failed</source>
        <translation>Failed to get data</translation>
    </message>
    <message>
        <source>No data to export</source>
        <translation>No data to export</translation>
    </message>
    <message>
        <source>Export succeed</source>
        <translation>Succeed to export</translation>
    </message>
    <message>
        <source>Export failed</source>
        <translation>Failed to export.</translation>
    </message>
    <message>
        <source>Excel Files (*.xlsx);;All Files (*)</source>
        <translation>Excel Files (*.xlsx);;All Files (*)</translation>
    </message>
    <message>
        <source>%1 is kept as it was.</source>
        <translation>%1 is kept as it was.</translation>
    </message>
    <message>
        <source>No file was made.</source>
        <translation>No file was made.</translation>
    </message>
    <message>
        <source>Export failed: %1 %2</source>
        <translation>Export failed: %1 %2</translation>
    </message>
    <message>
        <source>The camera did not deliver the collected data.</source>
        <translation>The camera did not deliver the collected data.</translation>
    </message>
    <message>
        <source>The camera was disconnected.</source>
        <translation>The camera was disconnected.</translation>
    </message>
    <message>
        <source>The camera's store of collected data emptied while it was read.</source>
        <translation>The camera's store of collected data emptied while it was read.</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>Interval</translation>
    </message>
    <message>
        <source>Seconds between two samples. The camera takes samples from Start until Stop.</source>
        <translation>Seconds between two samples. The camera takes samples from Start until Stop.</translation>
    </message>
    <message>
        <source>Samples: %1</source>
        <translation>Samples: %1</translation>
    </message>
    <message>
        <source>Exported %1 samples to %2</source>
        <translation>Exported %1 samples to %2</translation>
    </message>
    <message>
        <source>The camera was disconnected during the collection, after %1 samples. The table keeps what it shows; connect the camera again, then Get and Export Data read the samples it still holds.</source>
        <translation>The camera was disconnected during the collection, after %1 samples. The table keeps what it shows; connect the camera again, then Get and Export Data read the samples it still holds.</translation>
    </message>
    <message>
        <source>The collected data could not be read: %1 The table no longer follows the collection and keeps the %2 samples read; press Get to read the camera's store again.</source>
        <translation>The collected data could not be read: %1 The table no longer follows the collection and keeps the %2 samples read; press Get to read the camera's store again.</translation>
    </message>
    <message>
        <source>the export of the collected data</source>
        <translation>the export of the collected data</translation>
    </message>
    <message>
        <source>The collected data</source>
        <translation>The collected data</translation>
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
        <translation>Factory</translation>
    </message>
    <message>
        <source>Switch</source>
        <translation>Switch</translation>
    </message>
    <message>
        <source>DevicePart</source>
        <translation>Module Model</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>Thermal log</source>
        <translation>Thermal log</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Y-Histogram</source>
        <translation>Y-Histogram</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>partNumber</source>
        <translation>P/N</translation>
    </message>
    <message>
        <source>CVBS Spots</source>
        <translation>CVBS Spots</translation>
    </message>
    <message>
        <source>Hot spot</source>
        <translation>Hot spot</translation>
    </message>
    <message>
        <source>Cold spot</source>
        <translation>Cold spot</translation>
    </message>
    <message>
        <source>NUC Backup</source>
        <translation>NUC Backup</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Auto record</source>
        <translation>Auto REC</translation>
    </message>
    <message>
        <source>To</source>
        <translation>To</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Operate succeed</source>
        <translation>Operate succeed</translation>
    </message>
    <message>
        <source>Operate failed</source>
        <translation>Operate failed</translation>
    </message>
    <message>
        <source>Failed to get DeviceInformation</source>
        <translation>Failed to get DeviceInformation</translation>
    </message>
    <message>
        <source>Device is not connect.</source>
        <translation>Device is not connect.</translation>
    </message>
    <message>
        <source>Please input save path.</source>
        <translation>Please input save path.</translation>
    </message>
    <message>
        <source>Choose Folder</source>
        <translation>Choose Folder</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Client</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>Set Params</source>
        <translation>Set Params</translation>
    </message>
    <message>
        <source>Set Rules</source>
        <translation>Set Rules</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Max</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>Avg</source>
        <translation>Avg</translation>
    </message>
    <message>
        <source>Isotherm</source>
        <translation>Isotherm</translation>
    </message>
    <message>
        <source>IsothermEnable</source>
        <translation>Isotherm Enable</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>MinLimitTemp</source>
        <translation>Lowest Temperature</translation>
    </message>
    <message>
        <source>MediumTemp</source>
        <translation>Medium Temperature</translation>
    </message>
    <message>
        <source>MaxLimitTemp</source>
        <translation>Highest Temperature</translation>
    </message>
    <message>
        <source>SaturationTemp</source>
        <translation>Saturated Grayscale</translation>
    </message>
    <message>
        <source>Get</source>
        <translation>Get</translation>
    </message>
    <message>
        <source>Failed to set the device part "%1"</source>
        <translation>Failed to set the device part "%1"</translation>
    </message>
    <message>
        <source>NUC backup failed</source>
        <translation>NUC backup failed</translation>
    </message>
    <message>
        <source>The NUC backup could not be saved as %1: %2</source>
        <translation>The NUC backup could not be saved as %1: %2</translation>
    </message>
    <message>
        <source>Failed to switch the CVBS spots</source>
        <translation>Failed to switch the CVBS spots</translation>
    </message>
    <message>
        <source>The device part</source>
        <translation>The device part</translation>
    </message>
    <message>
        <source>Failed to switch to factory mode</source>
        <translation>Failed to switch to factory mode</translation>
    </message>
    <message>
        <source>Failed to open the thermal log</source>
        <translation>Failed to open the thermal log</translation>
    </message>
    <message>
        <source>Failed to close the thermal log</source>
        <translation>Failed to close the thermal log</translation>
    </message>
    <message>
        <source>Failed to set the rules in the camera</source>
        <translation>Failed to set the rules in the camera</translation>
    </message>
    <message>
        <source>Failed to set the distance in the camera</source>
        <translation>Failed to set the distance in the camera</translation>
    </message>
    <message>
        <source>The isotherm values</source>
        <translation>The isotherm values</translation>
    </message>
    <message>
        <source>Failed to set the isotherm values %1</source>
        <translation>Failed to set the isotherm values %1</translation>
    </message>
    <message>
        <source>The NUC backup could not be saved as %1: %2 Nothing was saved.</source>
        <translation>The NUC backup could not be saved as %1: %2 Nothing was saved.</translation>
    </message>
    <message>
        <source>The thermal log could not be written in %1: %2 The log stays off.</source>
        <translation>The thermal log could not be written in %1: %2 The log stays off.</translation>
    </message>
    <message>
        <source>The thermal log could not be written in %1: %2 The log is now off.</source>
        <translation>The thermal log could not be written in %1: %2 The log is now off.</translation>
    </message>
    <message>
        <source>The temperatures of %1</source>
        <translation>The temperatures of %1</translation>
    </message>
    <message>
        <source>The hottest and coldest spot</source>
        <translation>The hottest and coldest spot</translation>
    </message>
    <message>
        <source>The camera's own temperatures of %1</source>
        <translation>The camera's own temperatures of %1</translation>
    </message>
</context>
<context>
    <name>QFrameExportWidget</name>
    <message>
        <source>exportFrameData</source>
        <translation>Export Frame Data</translation>
    </message>
    <message>
        <source>save Type</source>
        <translation>Export Type</translation>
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
        <translation>Frame Count</translation>
    </message>
    <message>
        <source>SavePath</source>
        <translation>Save Path</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Device is not connect.</source>
        <translation>Device is not connected.</translation>
    </message>
    <message>
        <source>Please choose frame format.</source>
        <translation>Please choose a frame format.</translation>
    </message>
    <message>
        <source>Please input save path.</source>
        <translation>Please enter a save path.</translation>
    </message>
    <message>
        <source>Please save format in 1-1000.</source>
        <translation>Please enter a frame count of 1-1000.</translation>
    </message>
    <message>
        <source>Save raw failed.</source>
        <translation>Saving RAW failed.</translation>
    </message>
    <message>
        <source>Save yuv failed.</source>
        <translation>Saving YUV failed.</translation>
    </message>
    <message>
        <source>Unable to obtain RAW data, it is recommended to restart the movement.</source>
        <translation>Unable to obtain RAW data, it is recommended to restart the module.</translation>
    </message>
    <message>
        <source>Unable to obtain YUV data, it is recommended to restart the movement.</source>
        <translation>Unable to obtain YUV data, it is recommended to restart the module.</translation>
    </message>
    <message>
        <source>Choose Folder</source>
        <translation>Choose Folder</translation>
    </message>
    <message>
        <source>Path open failed</source>
        <translation>Failed to open the folder</translation>
    </message>
    <message>
        <source>%1 frame export stopped early: %2 of %3 frames saved. The camera's frame size changed; the file holds the frames of the first size.</source>
        <translation>%1 frame export stopped early: %2 of %3 frames saved. The camera's frame size changed; the file holds the frames of the first size.</translation>
    </message>
    <message>
        <source>%1 frame export stopped early: %2 of %3 frames saved.</source>
        <translation>%1 frame export stopped early: %2 of %3 frames were saved.</translation>
    </message>
    <message>
        <source>Frame export finished: %1 frames saved.</source>
        <translation>Frame export finished: %1 frames were saved.</translation>
    </message>
    <message>
        <source>%1 frame export stopped early: %2 of %3 frames saved, the file ends in an unfinished frame.</source>
        <translation>%1 frame export stopped early: %2 of %3 frames were saved, the file ends in an unfinished frame.</translation>
    </message>
    <message>
        <source>No frame has come from the camera for %1 s: %2 of %3 frames are written.
Stop the export? The files keep the frames written so far.</source>
        <translation>No frame has come from the camera for %1 s: %2 of %3 frames have been written.
Stop the export? The files keep the frames written so far.</translation>
    </message>
    <message>
        <source>%1 without %2 data</source>
        <translation>%1 without %2 data</translation>
    </message>
    <message>
        <source>%1 without the radiometric block</source>
        <translation>%1 without the radiometric block</translation>
    </message>
    <message>
        <source>%1 with a radiometric block that does not match the frame</source>
        <translation>%1 with a radiometric block that does not match the frame</translation>
    </message>
    <message>
        <source>%1 short or without a size</source>
        <translation>%1 short or without a size</translation>
    </message>
    <message>
        <source>%1 frame export: %2 damaged frames were left out (%3); the file holds whole frames only.</source>
        <translation>%1 frame export: %2 damaged frames were left out (%3); the file holds whole frames only.</translation>
    </message>
    <message>
        <source>The camera was disconnected.</source>
        <translation>The camera was disconnected.</translation>
    </message>
    <message>
        <source>No whole frame has come from the camera for %1 s (%4 damaged frames left out so far): %2 of %3 frames are written.
Stop the export? The files keep the frames written so far.</source>
        <translation>No whole frame has come from the camera for %1 s (%4 damaged frames left out so far): %2 of %3 frames are written.
Stop the export? The files keep the frames written so far.</translation>
    </message>
    <message>
        <source>%1 frame export: all %2 frames were written, but the file could not be completed; its end may be missing.</source>
        <translation>%1 frame export: all %2 frames were written, but the file could not be completed; its end may be missing.</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>%1 %2 could not be made: %3</source>
        <translation>%1 %2 could not be made: %3</translation>
    </message>
</context>
<context>
    <name>QDebugWidget</name>
    <message>
        <source>Protocol</source>
        <translation>Protocol</translation>
    </message>
    <message>
        <source>Own protocol</source>
        <translation>Own protocol</translation>
    </message>
    <message>
        <source>Proprietary protocol</source>
        <translation>Proprietary protocol</translation>
    </message>
    <message>
        <source>Command ID</source>
        <translation>Command ID</translation>
    </message>
    <message>
        <source>Command data</source>
        <translation>Command Data</translation>
    </message>
    <message>
        <source>Data type</source>
        <translation>Data type</translation>
    </message>
    <message>
        <source>Hexadecimal</source>
        <translation>Hexadecimal</translation>
    </message>
    <message>
        <source>Decimal</source>
        <translation>Decimal</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Clear list</source>
        <translation>Clear list</translation>
    </message>
    <message>
        <source>Player video</source>
        <translation>Player video</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Duration(s)</source>
        <translation>Time Consumption(s)</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>Data length</source>
        <translation>Data Length</translation>
    </message>
    <message>
        <source>Device is not connect.</source>
        <translation>The device is not connected</translation>
    </message>
    <message>
        <source>Invalid command ID.</source>
        <translation>Invalid command ID.</translation>
    </message>
    <message>
        <source>Device not ready</source>
        <translation>The module is not ready</translation>
    </message>
    <message>
        <source>Parameter range error</source>
        <translation>Incorrect parameters.</translation>
    </message>
    <message>
        <source>Verification error</source>
        <translation>Verification failed.</translation>
    </message>
    <message>
        <source>Unknown function code</source>
        <translation>Unknown command</translation>
    </message>
    <message>
        <source>Unknown vendor function code</source>
        <translation>Unknown vendor command</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>Timeout</translation>
    </message>
    <message>
        <source>Byte count error</source>
        <translation>Byte count error</translation>
    </message>
    <message>
        <source>Device feature not enabled</source>
        <translation>The module property is not enabled.</translation>
    </message>
    <message>
        <source>Unknown Zarvo function code</source>
        <translation>Unknown Zarvo command</translation>
    </message>
    <message>
        <source>CFG error</source>
        <translation>The configuration is incorrect</translation>
    </message>
    <message>
        <source>Flash error</source>
        <translation>Flash error</translation>
    </message>
    <message>
        <source>UART error</source>
        <translation>Serial port error</translation>
    </message>
    <message>
        <source>Algorithm error</source>
        <translation>Incorrect algorithm</translation>
    </message>
    <message>
        <source>Memory error</source>
        <translation>Memory error</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>Failed to send the command</source>
        <translation>Failed to send the command</translation>
    </message>
</context>
<context>
    <name>QShowVideo</name>
    <message>
        <source>QShowVideo</source>
        <translation>Player Video</translation>
    </message>
    <message>
        <source>Player Video</source>
        <translation>Player Video</translation>
    </message>
</context>
<context>
    <name>QAdvancedSetting</name>
    <message>
        <source>BadPixelChoose</source>
        <translation>BPC</translation>
    </message>
    <message>
        <source>NUC</source>
        <translation>NUC</translation>
    </message>
    <message>
        <source>OtherSettings</source>
        <translation>Other Settings</translation>
    </message>
    <message>
        <source>ProDebug</source>
        <translation>Expert Debugging</translation>
    </message>
    <message>
        <source>DataCollect</source>
        <translation>Data Collect</translation>
    </message>
</context>
<context>
    <name>QAdvancedSettingModule</name>
    <message>
        <source>QAdvancedSetting</source>
        <translation>Advanced Settings</translation>
    </message>
</context>
<context>
    <name>QBadPixelChoose</name>
    <message>
        <source>QBadPixelChoose</source>
        <translation>BPC</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>BadPixelCoordinate</source>
        <translation>Coordinate</translation>
    </message>
    <message>
        <source>BadPixelColCoordinate</source>
        <translation>Colunm</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>AddBP</source>
        <translation>Add defective pixel</translation>
    </message>
    <message>
        <source>DeleteBP</source>
        <translation>Delete defective pixel</translation>
    </message>
    <message>
        <source>DeleteAllBP</source>
        <translation>Delete all defective pixels</translation>
    </message>
    <message>
        <source>AddBPCol</source>
        <translation>Add defective column</translation>
    </message>
    <message>
        <source>DeleteBPCol</source>
        <translation>Delete defective column</translation>
    </message>
    <message>
        <source>DeleteAllBPCol</source>
        <translation>Delete all defective columns</translation>
    </message>
    <message>
        <source>ImageSize</source>
        <translation>Resize</translation>
    </message>
    <message>
        <source>Device is not connect.</source>
        <translation>The device is not connected</translation>
    </message>
    <message>
        <source>The bad pixel is set</source>
        <translation>The same defective pixel has existed</translation>
    </message>
    <message>
        <source>The bad column is set</source>
        <translation>The same defective column already exists</translation>
    </message>
    <message>
        <source>There are adjacent bad columns</source>
        <translation>An adjacent defective column already exists next to the defective column</translation>
    </message>
</context>
<context>
    <name>QNUCDlg</name>
    <message>
        <source>NUC Setting</source>
        <translation>NUC Config</translation>
    </message>
    <message>
        <source>Remain Time</source>
        <translation>Remaining Time</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>Wait Time</source>
        <translation>Waiting Time</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>min</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Hot Balance</source>
        <translation>Thermal Equilibrium</translation>
    </message>
    <message>
        <source>Test result</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Detection</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Uniform</source>
        <translation>Uniform</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>Threshold</translation>
    </message>
    <message>
        <source>NUC Correct</source>
        <translation>NUC</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Black1</source>
        <translation>Blackbody1</translation>
    </message>
    <message>
        <source>Black2</source>
        <translation>Blackbody2</translation>
    </message>
    <message>
        <source>Response Rate</source>
        <translation>Response Rate</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Save Time</source>
        <translation>Save Time</translation>
    </message>
    <message>
        <source>Save Count</source>
        <translation>Times of Saving</translation>
    </message>
    <message>
        <source>Low Temper</source>
        <translation>Low Temp</translation>
    </message>
    <message>
        <source>High Temper</source>
        <translation>High Temp</translation>
    </message>
    <message>
        <source>Ultimate</source>
        <translation>Ultimate</translation>
    </message>
    <message>
        <source>Normal Temper</source>
        <translation>Normal Temp</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Collect</source>
        <translation>Collect</translation>
    </message>
    <message>
        <source>Current Environment</source>
        <translation>Current Environment</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Tec Temper Correct</source>
        <translation>TEC correct</translation>
    </message>
    <message>
        <source>Threshold Set</source>
        <translation>Threshold Settings</translation>
    </message>
    <message>
        <source>TemperDrift</source>
        <translation>Temp Drift</translation>
    </message>
    <message>
        <source>Gate Threshold</source>
        <translation>Threshold</translation>
    </message>
    <message>
        <source>[1-10] please sure cold device before correct</source>
        <translation>[1-10] Please cool the device before collection</translation>
    </message>
    <message>
        <source>TempRise</source>
        <translation>Temp Rise:</translation>
    </message>
    <message>
        <source>Cur State:</source>
        <translation>State:</translation>
    </message>
    <message>
        <source>Save Count:</source>
        <translation>Times of Saving:</translation>
    </message>
    <message>
        <source>Last Save Time:</source>
        <translation>Save Time:</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>Qualified</source>
        <translation>Valid</translation>
    </message>
    <message>
        <source>Unqualified</source>
        <translation>Invalid</translation>
    </message>
    <message>
        <source>Device is not connect.</source>
        <translation>The device is not connected.</translation>
    </message>
    <message>
        <source>Error Code</source>
        <translation>Error code</translation>
    </message>
    <message>
        <source>Operate succeed</source>
        <translation>Operation succeeded</translation>
    </message>
    <message>
        <source>Waiting time is between[5, 300]</source>
        <translation>The waiting time is between [5, 300] minutes</translation>
    </message>
    <message>
        <source>NUC_BLACK1 failed</source>
        <translation>Failed to collect the data of blackbody 1</translation>
    </message>
    <message>
        <source>NUC_BLACK2 failed</source>
        <translation>Failed to collect the data of blackbody 2</translation>
    </message>
    <message>
        <source>NUC Save failed</source>
        <translation>Failed to save the NUC correction time and the number of times</translation>
    </message>
    <message>
        <source>Get NUC Output failed</source>
        <translation>Failed to get NUC save time and the number of times</translation>
    </message>
    <message>
        <source>Get Gain Model failed</source>
        <translation>Get Gain Model failed</translation>
    </message>
    <message>
        <source>Set SFFC Enable failed</source>
        <translation>Set SFFC Enable failed</translation>
    </message>
    <message>
        <source>Get SFFC Enable failed</source>
        <translation>Get SFFC Enable failed</translation>
    </message>
    <message>
        <source>SFFC Collect failed</source>
        <translation>SFFC Collect failed</translation>
    </message>
    <message>
        <source>SFFC Save failed</source>
        <translation>SFFC Save failed</translation>
    </message>
    <message>
        <source>Get SFFC failed</source>
        <translation>Get SFFC failed</translation>
    </message>
    <message>
        <source>Failed to get SFFC environment</source>
        <translation>Failed to get SFFC environment</translation>
    </message>
    <message>
        <source>The current environment is unknown, please refresh it before saving</source>
        <translation>The current environment is unknown, please refresh it before saving</translation>
    </message>
    <message>
        <source>The record of the current gain mode is not shown here</source>
        <translation>The record of the current gain mode is not shown here, please save it on the SFFC page</translation>
    </message>
    <message>
        <source>Set TemperDrift Switch failed.</source>
        <translation>Failed to set the temperature drift switch.</translation>
    </message>
    <message>
        <source>DeltaB threshold is between [1, 10]</source>
        <translation>The threshold is between [1, 10]</translation>
    </message>
    <message>
        <source>Collect Failed</source>
        <translation>Collect failed</translation>
    </message>
    <message>
        <source>Check temperDrift failed.</source>
        <translation>Failed to check the temperature drift data.</translation>
    </message>
    <message>
        <source>Save temperDrift count and time failed.</source>
        <translation>Failed to save the temperature drift count and time.</translation>
    </message>
    <message>
        <source>TEC temperature correct failed</source>
        <translation>Failed to correct TEC</translation>
    </message>
    <message>
        <source>Failed to correction</source>
        <translation>Failed to correct</translation>
    </message>
    <message>
        <source>Correction success</source>
        <translation>Correct successful</translation>
    </message>
    <message>
        <source>Commpensation Value</source>
        <translation>Commpensation Value</translation>
    </message>
    <message>
        <source>Get low temperature gear failed</source>
        <translation>Failed to get the low temperature gear</translation>
    </message>
    <message>
        <source>The NUC save record</source>
        <translation>The NUC save record</translation>
    </message>
    <message>
        <source>The low temperature gear</source>
        <translation>The low temperature gear</translation>
    </message>
    <message>
        <source>The gain mode</source>
        <translation>The gain mode</translation>
    </message>
    <message>
        <source>The SFFC switch</source>
        <translation>The SFFC switch</translation>
    </message>
    <message>
        <source>The SFFC save record</source>
        <translation>The SFFC save record</translation>
    </message>
    <message>
        <source>Thermal balance check failed</source>
        <translation>Thermal balance check failed</translation>
    </message>
    <message>
        <source>Uniformity check failed</source>
        <translation>Uniformity check failed</translation>
    </message>
    <message>
        <source>The temperature drift switch</source>
        <translation>The temperature drift switch</translation>
    </message>
    <message>
        <source>The DeltaB threshold</source>
        <translation>The DeltaB threshold</translation>
    </message>
    <message>
        <source>The temperature drift save record</source>
        <translation>The temperature drift save record</translation>
    </message>
    <message>
        <source>The temperature drift state</source>
        <translation>The temperature drift state</translation>
    </message>
    <message>
        <source>The current environment</source>
        <translation>The current environment</translation>
    </message>
    <message>
        <source>the NUC collection</source>
        <translation>the NUC collection</translation>
    </message>
</context>
<context>
    <name>BadPixelTables</name>
    <message>
        <source>Tip</source>
        <translation>Tip</translation>
    </message>
    <message>
        <source>Failed to get Bad Pixels</source>
        <translation>Failed to get the defective pixels</translation>
    </message>
    <message>
        <source>Failed to get Bad Columns</source>
        <translation>Failed to get the defective columns</translation>
    </message>
    <message>
        <source>The movement can only set and save 256 bad points at most</source>
        <translation>The device can set and save at most 256 defective pixels</translation>
    </message>
    <message>
        <source>Bad column numbers exceed resolution size</source>
        <translation>The number of defective columns exceeds the resolution size</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all bad point markers?</source>
        <translation>Are you sure you want to delete all defective pixels?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all bad column markers?</source>
        <translation>Are you sure you want to delete all defective columns?</translation>
    </message>
    <message>
        <source>Operate succeed</source>
        <translation>Operation successful</translation>
    </message>
    <message>
        <source>Operate failed</source>
        <translation>Operation failed</translation>
    </message>
    <message>
        <source>Device is not connect.</source>
        <translation>The device is not connected</translation>
    </message>
    <message>
        <source>Failed to set Bad Pixels</source>
        <translation>Failed to set the defective pixels</translation>
    </message>
    <message>
        <source>Failed to set Bad Columns</source>
        <translation>Failed to set the defective columns</translation>
    </message>
    <message>
        <source>Failed to save Bad Pixels</source>
        <translation>Failed to save the defective pixels</translation>
    </message>
    <message>
        <source>The camera took the new bad pixels and kept its bad columns.</source>
        <translation>The camera took the new defective pixels and kept its defective columns.</translation>
    </message>
    <message>
        <source>The bad pixels</source>
        <translation>The bad pixels</translation>
    </message>
    <message>
        <source>The bad columns</source>
        <translation>The bad columns</translation>
    </message>
    <message>
        <source>Not in the camera yet: Set or Save sends it</source>
        <translation>Not in the camera yet: Set or Save sends it</translation>
    </message>
</context>
<context>
    <name>StepOrderHint</name>
    <message>
        <source>The camera no longer holds blackbody 1 (it was restarted or reconnected since): collect from Blackbody1 again.</source>
        <translation>The camera no longer holds the data of blackbody 1 (it was restarted or reconnected since): collect from Blackbody1 again.</translation>
    </message>
    <message>
        <source>The camera no longer holds a collection to save (it was restarted or reconnected since): collect both blackbodies again, then save.</source>
        <translation>The camera no longer holds a collection to save (it was restarted or reconnected since): collect both blackbodies again, then save.</translation>
    </message>
    <message>
        <source>The camera holds no shutterless collection to save (none since it was started or reconnected): collect first, then save.</source>
        <translation>The camera holds no SFFC collection to save (none since it was started or reconnected): collect first, then save.</translation>
    </message>
    <message>
        <source>The camera's drift compensation is off: open it first, then collect.</source>
        <translation>The camera's DFC is off: switch it On first, then collect.</translation>
    </message>
    <message>
        <source>The camera holds no finished drift collection to check: collect first and wait until the state shows the collection succeeded, then check.</source>
        <translation>The camera holds no finished drift collection to check: collect first and wait until the state shows the collection succeeded, then check.</translation>
    </message>
    <message>
        <source>The camera holds no qualified drift data to save: collect, check and wait until the check shows the data qualified, then save.</source>
        <translation>The camera holds no qualified drift data to save: collect, check and wait until the check shows the data qualified, then save.</translation>
    </message>
</context>
<context>
    <name>RuleToolTips</name>
    <message>
        <source>Point</source>
        <translation>Point</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Circle</translation>
    </message>
    <message>
        <source>Polygon</source>
        <translation>Polygon</translation>
    </message>
    <message>
        <source>Clear all rules</source>
        <translation>Clear all rules</translation>
    </message>
</context>
<context>
    <name>WriteFailure</name>
    <message>
        <source>The file could not be written.</source>
        <translation>The file could not be written.</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>The disk is full.</translation>
    </message>
    <message>
        <source>The file has grown beyond the largest size allowed.</source>
        <translation>The file has grown beyond the largest size allowed.</translation>
    </message>
    <message>
        <source>The disk is read-only.</source>
        <translation>The disk is read-only.</translation>
    </message>
    <message>
        <source>The folder cannot be written.</source>
        <translation>The folder cannot be written.</translation>
    </message>
    <message>
        <source>The folder does not exist.</source>
        <translation>The folder does not exist.</translation>
    </message>
    <message>
        <source>The disk reported an input/output error.</source>
        <translation>The disk reported an input/output error.</translation>
    </message>
    <message>
        <source>Writing the file failed: %1.</source>
        <translation>Writing the file failed: %1.</translation>
    </message>
    <message>
        <source>A file stands where a folder of the path should be.</source>
        <translation>A file stands where a folder of the path should be.</translation>
    </message>
    <message>
        <source>A folder stands where the file should be.</source>
        <translation>A folder stands where the file should be.</translation>
    </message>
</context>
<context>
    <name>QCustomLineEdit</name>
    <message>
        <source>%1 to %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>Enter a number from %1.</source>
        <translation>Enter a number from %1.</translation>
    </message>
    <message>
        <source>Enter a whole number from %1.</source>
        <translation>Enter a whole number from %1.</translation>
    </message>
    <message>
        <source>The value must be at least %1.</source>
        <translation>The value must be at least %1.</translation>
    </message>
    <message>
        <source>The value must be at most %1.</source>
        <translation>The value must be at most %1.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>It stays %1.</source>
        <translation>It stays %1.</translation>
    </message>
</context>
<context>
    <name>RuleParamPanel</name>
    <message>
        <source>There are no parameters to set.</source>
        <translation>There are no parameters to set.</translation>
    </message>
    <message>
        <source>Nothing was set; %1 stays %2.</source>
        <translation>Nothing was set; %1 stays %2.</translation>
    </message>
</context>
<context>
    <name>CameraRefusal</name>
    <message>
        <source>Error Code</source>
        <translation>Error code</translation>
    </message>
    <message>
        <source>the camera is not connected</source>
        <translation>the camera is not connected</translation>
    </message>
    <message>
        <source>the camera is busy with another procedure</source>
        <translation>the camera is busy with another procedure</translation>
    </message>
    <message>
        <source>the camera did not answer in time</source>
        <translation>the camera did not answer in time</translation>
    </message>
    <message>
        <source>the camera is asleep</source>
        <translation>the camera is asleep</translation>
    </message>
    <message>
        <source>a step out of order</source>
        <translation>a step out of order</translation>
    </message>
    <message>
        <source>the camera does not take this value</source>
        <translation>the camera does not take this value</translation>
    </message>
    <message>
        <source>the camera sent more than was expected</source>
        <translation>the camera sent more than was expected</translation>
    </message>
    <message>
        <source>the camera does not know what was asked for</source>
        <translation>the camera does not know what was asked for</translation>
    </message>
    <message>
        <source>the camera refused the command</source>
        <translation>the camera refused the command</translation>
    </message>
    <message>
        <source>the camera does not have this function</source>
        <translation>the camera does not have this function</translation>
    </message>
    <message>
        <source>a file could not be created, read or written</source>
        <translation>a file could not be created, read or written</translation>
    </message>
    <message>
        <source>the camera's temperature measurement is not ready</source>
        <translation>the camera's temperature measurement is not ready</translation>
    </message>
    <message>
        <source>the camera found the file damaged</source>
        <translation>the camera found the file damaged</translation>
    </message>
    <message>
        <source>the program ran out of memory</source>
        <translation>the program ran out of memory</translation>
    </message>
    <message>
        <source>the camera gave no reason</source>
        <translation>the camera gave no reason</translation>
    </message>
    <message>
        <source>The camera may hold what it held before or the new setting. Connect it again, check the setting and try again.</source>
        <translation>The camera may hold what it held before or the new setting. Connect it again, check the setting and try again.</translation>
    </message>
    <message>
        <source>%1 could not be read</source>
        <translation>%1 could not be read</translation>
    </message>
    <message>
        <source>Device is not connect.</source>
        <translation>Device is not connect.</translation>
    </message>
    <message>
        <source>no error code from the camera</source>
        <translation>no error code from the camera</translation>
    </message>
    <message>
        <source>no camera answers there: it is unplugged, or on another port</source>
        <translation>no camera answers there: it is unplugged, or on another port</translation>
    </message>
    <message>
        <source>the camera holds no such rule</source>
        <translation>the camera holds no such rule</translation>
    </message>
</context>
<context>
    <name>StartUp</name>
    <message>
        <source>The data folder %1 (CALIDRA_HOME) cannot be used: it is a file.</source>
        <translation>The data folder %1 (CALIDRA_HOME) cannot be used: it is a file.</translation>
    </message>
    <message>
        <source>The data folder %1 (CALIDRA_HOME) cannot be used: it does not exist and cannot be made.</source>
        <translation>The data folder %1 (CALIDRA_HOME) cannot be used: it does not exist and cannot be made.</translation>
    </message>
    <message>
        <source>The data folder %1 (CALIDRA_HOME) cannot be used: no file can be created in it.</source>
        <translation>The data folder %1 (CALIDRA_HOME) cannot be used: no file can be created in it.</translation>
    </message>
    <message>
        <source>The program's files go to %1 instead.</source>
        <translation>The program's files go to %1 instead.</translation>
    </message>
    <message>
        <source>Settings go to %1, recordings, snapshots and reports to %2 instead.</source>
        <translation>Settings go to %1, recordings, snapshots and reports to %2 instead.</translation>
    </message>
    <message>
        <source>%1=%2 is not a whole number: %3 is used instead.</source>
        <translation>%1=%2 is not a whole number: %3 is used instead.</translation>
    </message>
    <message>
        <source>%1=%2 is not one of its values: %3 is used instead.</source>
        <translation>%1=%2 is not one of its values: %3 is used instead.</translation>
    </message>
    <message>
        <source>%1=%2 is not a full path: %3 is used instead.</source>
        <translation>%1=%2 is not a full path: %3 is used instead.</translation>
    </message>
    <message>
        <source>%1=%2 is a file, not a folder: %3 is used instead.</source>
        <translation>%1=%2 is a file, not a folder: %3 is used instead.</translation>
    </message>
    <message>
        <source>%1=%2 does not exist and cannot be made: %3 is used instead.</source>
        <translation>%1=%2 does not exist and cannot be made: %3 is used instead.</translation>
    </message>
    <message>
        <source>%1=%2 is a folder in which no file can be created: %3 is used instead.</source>
        <translation>%1=%2 is a folder in which no file can be created: %3 is used instead.</translation>
    </message>
    <message>
        <source>%1 holds values the program cannot use:</source>
        <translation>%1 holds values the program cannot use:</translation>
    </message>
    <message>
        <source>The file is left as it is; a choice made in the program is stored over it.</source>
        <translation>The file is left as it is; a choice made in the program is stored over it.</translation>
    </message>
    <message>
        <source>%1 cannot be written: settings chosen now are used only until the program closes.</source>
        <translation>%1 cannot be written: settings chosen now are used only until the program closes.</translation>
    </message>
    <message>
        <source>%1 held no settings the program can read (it is not a text file). It was kept as %2; the program starts with its default settings.</source>
        <translation>%1 held no settings the program can read (it is not a text file). It was kept as %2; the program starts with its default settings.</translation>
    </message>
    <message>
        <source>%1 holds no settings the program can read (it is not a text file), and it could not be renamed: the program starts with its default settings.</source>
        <translation>%1 holds no settings the program can read (it is not a text file), and it could not be renamed: the program starts with its default settings.</translation>
    </message>
    <message>
        <source>Another Calidra (process %2) already uses the data folder %1. The settings and captures of the two programs may mix: a setting chosen in one can be overwritten by the other. Close one of them, or start this one with another data folder (CALIDRA_HOME).</source>
        <translation>Another Calidra (process %2) already uses the data folder %1. The settings and captures of the two programs may mix: a setting chosen in one can be overwritten by the other. Close one of them, or start this one with another data folder (CALIDRA_HOME).</translation>
    </message>
    <message>
        <source>Another Calidra (process %2) has started on the data folder %1 that this one uses. The settings and captures of the two programs may mix: a setting chosen in one can be overwritten by the other. Close one of them.</source>
        <translation>Another Calidra (process %2) has started on the data folder %1 that this one uses. The settings and captures of the two programs may mix: a setting chosen in one can be overwritten by the other. Close one of them.</translation>
    </message>
    <message>
        <source>Other Calidra programs (processes %2) have started on the data folder %1 that this one uses. The settings and captures of the programs may mix: a setting chosen in one can be overwritten by another. Close all of them but one.</source>
        <translation>Other Calidra programs (processes %2) have started on the data folder %1 that this one uses. The settings and captures of the programs may mix: a setting chosen in one can be overwritten by another. Close all of them but one.</translation>
    </message>
    <message>
        <source>The data folder %1 cannot be marked as used by this program. %2 A Calidra started later on the same folder is not told that this one uses it, and what an earlier run left unfinished there is not cleaned up.</source>
        <translation>The data folder %1 cannot be marked as used by this program. %2 A Calidra started later on the same folder is not told that this one uses it, and what an earlier run left unfinished there is not cleaned up.</translation>
    </message>
    <message>
        <source>%1 cannot be written. %2 Settings chosen now are not kept for the next start.</source>
        <translation>%1 cannot be written. %2 Settings chosen now are not kept for the next start.</translation>
    </message>
    <message>
        <source>%1 was found empty or cut short: the settings it held at an earlier start were put back.</source>
        <translation>%1 was found empty or cut short: the settings it held at an earlier start were put back.</translation>
    </message>
    <message>
        <source>The damaged file was kept as %1.</source>
        <translation>The damaged file was kept as %1.</translation>
    </message>
    <message>
        <source>%1 was found empty or cut short, and no whole copy of it could be put back: the settings it lacks are at their defaults.</source>
        <translation>%1 was found empty or cut short, and no whole copy of it could be put back: the settings it lacks are at their defaults.</translation>
    </message>
</context>
<context>
    <name>CorrectionGainControls</name>
    <message>
        <source>Failed to set gain mode</source>
        <translation>Failed to set gain mode</translation>
    </message>
    <message>
        <source>Failed to set low temp gear</source>
        <translation>Failed to set low temp gear</translation>
    </message>
    <message>
        <source>The low temperature gear</source>
        <translation>The low temperature gear</translation>
    </message>
</context>
<context>
    <name>QIsothermParams</name>
    <message>
        <source>Failed to set the isotherm colour</source>
        <translation>Failed to set the isotherm colour</translation>
    </message>
    <message>
        <source>The palette</source>
        <translation>The palette</translation>
    </message>
    <message>
        <source>The isotherm</source>
        <translation>The isotherm</translation>
    </message>
</context>
</TS>
