// WebKit protocols other than the decision listener, with their wrapper classes.
using System;

using Kestavo.Bridging;
using Foundation;

namespace WebKit {
	[NativeProtocol (Name = "WebPolicyDelegate", WrapperType = typeof (WebPolicyDelegateWrapper))]
	public interface IWebPolicyDelegate {
	}

	sealed class WebPolicyDelegateWrapper : NSObject, IWebPolicyDelegate {
		public WebPolicyDelegateWrapper (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeProtocol (Name = "WebFrameLoadDelegate", WrapperType = typeof (WebFrameLoadDelegateWrapper))]
	public interface IWebFrameLoadDelegate {
	}

	sealed class WebFrameLoadDelegateWrapper : NSObject, IWebFrameLoadDelegate {
		public WebFrameLoadDelegateWrapper (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeProtocol (Name = "WebUIDelegate", WrapperType = typeof (WebUIDelegateWrapper))]
	public interface IWebUIDelegate {
	}

	sealed class WebUIDelegateWrapper : NSObject, IWebUIDelegate {
		public WebUIDelegateWrapper (IntPtr handle) : base (handle)
		{
		}
	}
}
