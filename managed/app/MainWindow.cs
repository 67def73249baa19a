using System;

using AppKit;
using Foundation;
using Kestavo.Bridging;
using WebKit;

namespace Kestavo {
	// The application window, decoded from the interface file, with the web view as its outlet.
	[NativeClass ("MainWindow")]
	public class MainWindow : NSWindow {
		WebView mainWebView;

		[NativeSelector ("initWithCoder:")]
		public MainWindow (NSCoder coder) : base (coder)
		{
			AppLog.Line ("MainWindow: initWithCoder:");
		}

		// Binds a native window made through an initialiser this class does not export.
		public MainWindow (IntPtr handle) : base (handle)
		{
			AppLog.Line ("MainWindow: bound to an existing native object");
		}

		[NativeSelector ("awakeFromNib")]
		public void AwakeFromNib ()
		{
			AppLog.Line ("MainWindow: awakeFromNib");
		}

		[NativeSelector ("MainWebView")]
		public WebView MainWebView {
			get {
				AppLog.Line ("MainWindow: MainWebView");
				return mainWebView;
			}
			set {
				AppLog.Line ("MainWindow: setMainWebView: " + (value != null ? "connected" : "cleared"));
				mainWebView = value;
			}
		}
	}
}
